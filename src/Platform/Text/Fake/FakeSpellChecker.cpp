#include "Platform/Text/Fake/FakeSpellChecker.h"

namespace Platform::Fake {

FakeSpellChecker::~FakeSpellChecker()
{
    std::unique_lock lock(m_lock);
    m_holding = false;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_inside == 0; });
}

std::optional<QStringList> FakeSpellChecker::corrections(const QString& text)
{
    std::unique_lock lock(m_lock);
    ++m_lookups;
    ++m_inside;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_holding; });
    --m_inside;
    m_changed.notify_all();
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

void FakeSpellChecker::holdLookups()
{
    const std::lock_guard guard(m_lock);
    m_holding = true;
}

void FakeSpellChecker::letLookupsGo()
{
    const std::lock_guard guard(m_lock);
    m_holding = false;
    m_changed.notify_all();
}

bool FakeSpellChecker::isLookingUp() const
{
    const std::lock_guard guard(m_lock);
    return m_inside > 0;
}

} // namespace Platform::Fake
