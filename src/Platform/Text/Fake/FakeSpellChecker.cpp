#include "Platform/Text/Fake/FakeSpellChecker.h"

namespace Platform::Fake {

std::optional<QStringList> FakeSpellChecker::corrections(const QString& text)
{
    const std::lock_guard guard(m_lock);
    ++m_lookups;
    const auto found = m_guesses.constFind(text);
    return found == m_guesses.cend() ? std::nullopt : std::optional(found.value());
}

void FakeSpellChecker::setGuesses(const QString& misspelled, const QStringList& guesses)
{
    const std::lock_guard guard(m_lock);
    m_guesses.insert(misspelled, guesses);
}

int FakeSpellChecker::lookups() const
{
    const std::lock_guard guard(m_lock);
    return m_lookups;
}

} // namespace Platform::Fake
