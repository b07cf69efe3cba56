#include "Platform/LinuxBackends.h"

#include "Base/Files/ApplicationSupport.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/LinuxApplicationHost.h"
#include "Platform/Desktop/LinuxFrontmostApplication.h"
#include "Platform/Desktop/TrayStatusItem.h"
#include "Platform/Hardware/HwmonSMCController.h"
#include "Platform/Hardware/SmartctlDriveSMART.h"
#include "Platform/Hardware/SysfsPerformanceReports.h"
#include "Platform/Input/X11HotKeyBackend.h"
#include "Platform/Input/XInputTapMaker.h"
#include "Platform/Permissions/LinuxPermissionProbe.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Platform/Settings/LinuxPreferenceDomains.h"
#include "Platform/Storage/LinuxTrash.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Linux {

LinuxBackends::LinuxBackends()
    : m_systemCommands(std::make_unique<SystemCommands>(SystemCommands::standard()))
{
}

LinuxBackends::~LinuxBackends() = default;

SystemCommands& LinuxBackends::systemCommands()
{
    return *m_systemCommands;
}

ApplicationHost& LinuxBackends::applicationHost()
{
    return lazily(m_applicationHost, m_applicationHostOnce);
}

DriveSMART& LinuxBackends::driveSMART()
{
    return lazily(m_driveSMART, m_driveSMARTOnce, *m_systemCommands);
}

FrontmostApplication& LinuxBackends::frontmostApplication()
{
    return lazily(m_frontmostApplication, m_frontmostApplicationOnce);
}

HotKeyBackend& LinuxBackends::hotKeys()
{
    return lazily(m_hotKeys, m_hotKeysOnce);
}

InputTapMaking& LinuxBackends::inputTapMaker()
{
    return lazily(m_inputTapMaker, m_inputTapMakerOnce);
}

Pasteboard& LinuxBackends::pasteboard()
{
    return lazily(m_pasteboard, m_pasteboardOnce);
}

PerformanceReports& LinuxBackends::performanceReports()
{
    return lazily(m_performanceReports, m_performanceReportsOnce);
}

PermissionProbe& LinuxBackends::permissionProbe()
{
    return lazily(m_permissionProbe, m_permissionProbeOnce);
}

PreferenceDomains& LinuxBackends::preferenceDomains()
{
    return lazily(m_preferenceDomains, m_preferenceDomainsOnce);
}

SMCController& LinuxBackends::smcController()
{
    return lazily(m_smcController, m_smcControllerOnce);
}

StatusItem& LinuxBackends::statusItem()
{
    return lazily(m_statusItem, m_statusItemOnce);
}

Trash& LinuxBackends::trash()
{
    return lazily(m_trash, m_trashOnce);
}

UserDefaults& LinuxBackends::userDefaults()
{
    return lazily(m_userDefaults, m_userDefaultsOnce, Base::ApplicationSupport::configurationDirectory() + QStringLiteral("/settings.plist"));
}

} // namespace Platform::Linux
