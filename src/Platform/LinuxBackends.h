#pragma once

#include "Platform/Backends.h"

#include <QString>

#include <memory>
#include <mutex>

namespace Platform::Linux {

class FileUserDefaults;
class HwmonSMCController;
class LinuxApplicationHost;
class LinuxFrontmostApplication;
class LinuxPasteboard;
class LinuxPermissionProbe;
class LinuxPreferenceDomains;
class LinuxTrash;
class SmartctlDriveSMART;
class SysfsPerformanceReports;
class TrayStatusItem;
class X11HotKeyBackend;
class XInputTapMaker;

// The real backends, each created on first use.
class LinuxBackends : public Backends {
public:
    LinuxBackends();
    ~LinuxBackends() override;

    ApplicationHost& applicationHost() override;
    DriveSMART& driveSMART() override;
    FrontmostApplication& frontmostApplication() override;
    HotKeyBackend& hotKeys() override;
    InputTapMaking& inputTapMaker() override;
    Pasteboard& pasteboard() override;
    PerformanceReports& performanceReports() override;
    PermissionProbe& permissionProbe() override;
    PreferenceDomains& preferenceDomains() override;
    SMCController& smcController() override;
    StatusItem& statusItem() override;
    SystemCommands& systemCommands() override;
    Trash& trash() override;
    UserDefaults& userDefaults() override;

private:
    template <typename T, typename... Args> T& lazily(std::unique_ptr<T>& slot, std::once_flag& flag, const Args&... args)
    {
        std::call_once(flag, [&] { slot = std::make_unique<T>(args...); });
        return *slot;
    }

    std::unique_ptr<SystemCommands> m_systemCommands;
    std::once_flag m_applicationHostOnce;
    std::unique_ptr<LinuxApplicationHost> m_applicationHost;
    std::once_flag m_driveSMARTOnce;
    std::unique_ptr<SmartctlDriveSMART> m_driveSMART;
    std::once_flag m_frontmostApplicationOnce;
    std::unique_ptr<LinuxFrontmostApplication> m_frontmostApplication;
    std::once_flag m_hotKeysOnce;
    std::unique_ptr<X11HotKeyBackend> m_hotKeys;
    std::once_flag m_inputTapMakerOnce;
    std::unique_ptr<XInputTapMaker> m_inputTapMaker;
    std::once_flag m_pasteboardOnce;
    std::unique_ptr<LinuxPasteboard> m_pasteboard;
    std::once_flag m_performanceReportsOnce;
    std::unique_ptr<SysfsPerformanceReports> m_performanceReports;
    std::once_flag m_permissionProbeOnce;
    std::unique_ptr<LinuxPermissionProbe> m_permissionProbe;
    std::once_flag m_preferenceDomainsOnce;
    std::unique_ptr<LinuxPreferenceDomains> m_preferenceDomains;
    std::once_flag m_smcControllerOnce;
    std::unique_ptr<HwmonSMCController> m_smcController;
    std::once_flag m_statusItemOnce;
    std::unique_ptr<TrayStatusItem> m_statusItem;
    std::once_flag m_trashOnce;
    std::unique_ptr<LinuxTrash> m_trash;
    std::once_flag m_userDefaultsOnce;
    std::unique_ptr<FileUserDefaults> m_userDefaults;
};

} // namespace Platform::Linux
