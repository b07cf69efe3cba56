#include "Platform/Text/Fake/FakeWordDictionary.h"

namespace Platform::Fake {

std::optional<QString> FakeWordDictionary::definition(const QString& word)
{
    const std::lock_guard guard(m_lock);
    m_asked.append(word);
    const auto found = m_definitions.constFind(word);
    return found == m_definitions.cend() ? std::nullopt : std::optional(found.value());
}

void FakeWordDictionary::setDefinition(const QString& word, const QString& definition)
{
    const std::lock_guard guard(m_lock);
    m_definitions.insert(word, definition);
}

} // namespace Platform::Fake
