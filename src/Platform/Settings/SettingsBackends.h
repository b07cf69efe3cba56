#pragma once

namespace Platform {

class PreferenceDomains;
class UserDefaults;

// The application's stored settings and the preferences other programs keep.
class SettingsBackends {
public:
    virtual ~SettingsBackends() = default;

    virtual PreferenceDomains& preferenceDomains() = 0;
    virtual UserDefaults& userDefaults() = 0;
};

} // namespace Platform
