#pragma once

#include "Platform/Text/Fake/FakeSpellChecker.h"
#include "Platform/Text/Fake/FakeWordDictionary.h"
#include "Platform/Text/TextBackends.h"

namespace Platform::Fake {

class FakeTextBackends : public TextBackends {
public:
    FakeSpellChecker& spellChecker() override { return m_spellChecker; }
    FakeWordDictionary& wordDictionary() override { return m_wordDictionary; }

private:
    FakeSpellChecker m_spellChecker;
    FakeWordDictionary m_wordDictionary;
};

} // namespace Platform::Fake
