#include "Platform/Settings/LinuxSettingsBackends.h"

#include "Base/Files/ApplicationSupport.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Platform/Settings/LinuxPreferenceDomains.h"

namespace Platform::Linux {

namespace {

QString linuxSettingsFilePath()
{
    return Base::ApplicationSupport::configurationDirectory() + QStringLiteral("/settings.plist");
}

} // namespace

LinuxSettingsBackends::LinuxSettingsBackends() = default;

LinuxSettingsBackends::~LinuxSettingsBackends() = default;

PreferenceDomains& LinuxSettingsBackends::preferenceDomains()
{
    return m_preferenceDomains.get();
}

UserDefaults& LinuxSettingsBackends::userDefaults()
{
    return m_userDefaults.get(linuxSettingsFilePath());
}

} // namespace Platform::Linux
