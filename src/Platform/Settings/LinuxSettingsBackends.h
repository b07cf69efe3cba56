#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Settings/SettingsBackends.h"

namespace Platform::Linux {

class FileUserDefaults;
class LinuxPreferenceDomains;

// The settings file in the configuration folder, and no preference domains
// (none are kept here); each made on first use.
class LinuxSettingsBackends : public SettingsBackends {
public:
    LinuxSettingsBackends();
    ~LinuxSettingsBackends() override;

    PreferenceDomains& preferenceDomains() override;
    UserDefaults& userDefaults() override;

private:
    LazyBackend<LinuxPreferenceDomains> m_preferenceDomains;
    LazyBackend<FileUserDefaults> m_userDefaults;
};

} // namespace Platform::Linux
