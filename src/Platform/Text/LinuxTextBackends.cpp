#include "Platform/Text/LinuxTextBackends.h"

#include "Platform/Text/EnchantSpellChecker.h"
#include "Platform/Text/WordNetDictionary.h"

#include <QLocale>

namespace Platform::Linux {

LinuxTextBackends::LinuxTextBackends() = default;

LinuxTextBackends::~LinuxTextBackends() = default;

SpellChecker& LinuxTextBackends::spellChecker()
{
    return m_spellChecker.get(QLocale::system().name());
}

WordDictionary& LinuxTextBackends::wordDictionary()
{
    return m_wordDictionary.get();
}

} // namespace Platform::Linux
