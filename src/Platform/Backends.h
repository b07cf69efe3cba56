#pragma once

#include <memory>

namespace Platform {

class ApplicationHost;
class DriveSMART;
class FrontmostApplication;
class HotKeyBackend;
class InputTapMaking;
class Pasteboard;
class PerformanceReports;
class PermissionProbe;
class PreferenceDomains;
class SMCController;
class StatusItem;
class SystemCommands;
class Trash;
class UserDefaults;

// The one place where the platform backends are chosen: the application
// installs the Linux backends at start, tests install the fakes.
class Backends {
public:
    virtual ~Backends() = default;

    virtual ApplicationHost& applicationHost() = 0;
    virtual DriveSMART& driveSMART() = 0;
    virtual FrontmostApplication& frontmostApplication() = 0;
    virtual HotKeyBackend& hotKeys() = 0;
    virtual InputTapMaking& inputTapMaker() = 0;
    virtual Pasteboard& pasteboard() = 0;
    virtual PerformanceReports& performanceReports() = 0;
    virtual PermissionProbe& permissionProbe() = 0;
    virtual PreferenceDomains& preferenceDomains() = 0;
    virtual SMCController& smcController() = 0;
    virtual StatusItem& statusItem() = 0;
    virtual SystemCommands& systemCommands() = 0;
    virtual Trash& trash() = 0;
    virtual UserDefaults& userDefaults() = 0;

    static Backends& current();
    static bool isInstalled();
    static void install(std::unique_ptr<Backends> backends);
};

} // namespace Platform
