#pragma once

#include "Platform/Settings/UserDefaults.h"

#include <QHash>

// Settings held in memory for one benchmark run.
class MemoryUserDefaults : public Platform::UserDefaults {
public:
    std::optional<Platform::SettingsValue> object(const QString& key) const override
    {
        const auto found = m_values.constFind(key);
        return found == m_values.cend() ? std::nullopt : std::optional(*found);
    }
    void setObject(const QString& key, const Platform::SettingsValue& value) override { m_values.insert(key, value); }
    void removeObject(const QString& key) override { m_values.remove(key); }
    void flush() override {}

private:
    QHash<QString, Platform::SettingsValue> m_values;
};
