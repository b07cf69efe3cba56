#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Text/TextBackends.h"

namespace Platform::Linux {

class EnchantSpellChecker;
class WordNetDictionary;

// Enchant in the person's language and WordNet, each made on first use.
class LinuxTextBackends : public TextBackends {
public:
    LinuxTextBackends();
    ~LinuxTextBackends() override;

    SpellChecker& spellChecker() override;
    WordDictionary& wordDictionary() override;

private:
    LazyBackend<EnchantSpellChecker> m_spellChecker;
    LazyBackend<WordNetDictionary> m_wordDictionary;
};

} // namespace Platform::Linux
