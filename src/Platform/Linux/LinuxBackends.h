#pragma once

#include "Platform/Backends.h"

#include <memory>
#include <mutex>

namespace Platform::Linux {

class HwmonSMCController;
class FileUserDefaults;
class JournalLogSink;
class LinuxApplicationHost;
class LinuxPasteboard;
class LinuxPreferenceDomains;
class X11HotKeyBackend;
class SmartctlDriveSMART;
class SysfsPerformanceReports;
class LinuxTrash;

// The real backends, each created on first use.
class LinuxBackends : public Backends {
public:
    LinuxBackends();
    ~LinuxBackends() override;

    ApplicationHost& applicationHost() override;
    HotKeyBackend& hotKeys() override;
    LogSink& logSink() override;
    Pasteboard& pasteboard() override;
    PreferenceDomains& preferenceDomains() override;
    SystemCommands& systemCommands() override;
    PerformanceReports& performanceReports() override;
    SMCController& smcController() override;
    DriveSMART& driveSMART() override;
    UserDefaults& userDefaults() override;
    Trash& trash() override;

private:
    template <typename T, typename... Args> T& lazily(std::unique_ptr<T>& slot, std::once_flag& flag, Args&... args)
    {
        std::call_once(flag, [&] { slot = std::make_unique<T>(args...); });
        return *slot;
    }

    std::once_flag m_applicationHostOnce, m_hotKeysOnce, m_logSinkOnce, m_pasteboardOnce, m_preferenceDomainsOnce;
    std::once_flag m_performanceReportsOnce, m_smcControllerOnce, m_driveSMARTOnce;
    std::once_flag m_userDefaultsOnce;
    std::once_flag m_trashOnce;
    std::unique_ptr<LinuxApplicationHost> m_applicationHost;
    std::unique_ptr<X11HotKeyBackend> m_hotKeys;
    std::unique_ptr<JournalLogSink> m_logSink;
    std::unique_ptr<LinuxPasteboard> m_pasteboard;
    std::unique_ptr<LinuxPreferenceDomains> m_preferenceDomains;
    std::unique_ptr<SystemCommands> m_systemCommands;
    std::unique_ptr<SysfsPerformanceReports> m_performanceReports;
    std::unique_ptr<HwmonSMCController> m_smcController;
    std::unique_ptr<SmartctlDriveSMART> m_driveSMART;
    std::unique_ptr<FileUserDefaults> m_userDefaults;
    std::unique_ptr<LinuxTrash> m_trash;
};

} // namespace Platform::Linux
