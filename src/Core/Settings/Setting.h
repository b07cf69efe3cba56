#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace Core {

class SettingsRules;

// How one setting is read from the store and written back: `read` gives
// what the stored value means (the fallback when it is absent or unusable),
// `write` stores a value. Rules for the common kinds are in SettingRules.
template <typename T> struct SettingRule {
    std::function<T(const SettingsRules&, const QString& key, const T& fallback)> read;
    std::function<void(SettingsRules&, const QString& key, const T& value)> write;
};

// What the whole list of settings says of each: the settings window,
// search, export and presets read it.
struct SettingDeclaration {
    QString key;
    friend bool operator==(const SettingDeclaration&, const SettingDeclaration&) = default;
};

// One setting, declared once by the feature that owns it: its key, what it
// reads as when nothing usable is stored, and its rule. Read and written
// through SettingsRules.
template <typename T> struct Setting {
    QString key;
    T fallback;
    SettingRule<T> rule;

    SettingDeclaration declaration() const { return {key}; }
};

} // namespace Core
