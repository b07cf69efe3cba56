#include "Platform/Settings/Fake/FakeUserDefaults.h"

namespace Platform::Fake {

std::optional<SettingsValue> FakeUserDefaults::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

void FakeUserDefaults::setObject(const QString& key, const SettingsValue& value)
{
    std::lock_guard lock(m_mutex);
    m_values.insert(key, value);
}

void FakeUserDefaults::removeObject(const QString& key)
{
    std::lock_guard lock(m_mutex);
    m_values.remove(key);
}

void FakeUserDefaults::flush()
{
    std::lock_guard lock(m_mutex);
    ++m_flushes;
}

int FakeUserDefaults::flushCount() const
{
    std::lock_guard lock(m_mutex);
    return m_flushes;
}

} // namespace Platform::Fake
