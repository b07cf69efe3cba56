#pragma once

#include "Platform/Settings/UserDefaults.h"

#include <QHash>

#include <mutex>

namespace Platform::Fake {

// The settings domain in memory; counts flushes so tests can see the quit path.
class FakeUserDefaults : public UserDefaults {
public:
    std::optional<SettingsValue> object(const QString& key) const override;
    void setObject(const QString& key, const SettingsValue& value) override;
    void removeObject(const QString& key) override;
    void flush() override;

    int flushCount() const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, SettingsValue> m_values;
    int m_flushes = 0;
};

} // namespace Platform::Fake
