#pragma once

#include "Platform/Settings/SettingsValue.h"

#include <QString>

#include <optional>

namespace Platform {

// The application's settings domain: values under dotted keys that outlive
// the process. Safe for use from any thread. Reads come from memory; writes
// reach lasting storage soon after, and at the latest on flush().
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual std::optional<SettingsValue> object(const QString& key) const = 0;
    virtual void setObject(const QString& key, const SettingsValue& value) = 0;
    virtual void removeObject(const QString& key) = 0;
    // Writes every pending change before it returns (at quit).
    virtual void flush() = 0;

    // Plain typed lookups for keys their feature keeps by itself: an absent
    // key, or one of another kind, reads false, 0 or nothing.
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double real(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
};

} // namespace Platform
