#include "Platform/Linux/LinuxBackends.h"

#include "Core/ApplicationSupport.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/HwmonSMCController.h"
#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
#include "Platform/Linux/LinuxFrontmostApplication.h"
#include "Platform/Linux/LinuxPasteboard.h"
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/LinuxPreferenceDomains.h"
#include "Platform/Linux/LinuxTrash.h"
#include "Platform/Linux/SmartctlDriveSMART.h"
#include "Platform/Linux/SysfsPerformanceReports.h"
#include "Platform/Linux/TrayStatusItem.h"
#include "Platform/Linux/X11HotKeyBackend.h"
#include "Platform/Linux/XInputTapMaker.h"
#include "Platform/SystemCommands.h"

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

LogSink& LinuxBackends::logSink()
{
    return lazily(m_logSink, m_logSinkOnce);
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
    return lazily(m_userDefaults, m_userDefaultsOnce, ApplicationSupport::configurationDirectory() + QStringLiteral("/settings.plist"));
}

} // namespace Platform::Linux
