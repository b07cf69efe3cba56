#pragma once

#include <memory>

namespace Platform {

class ApplicationHost;
class DriveSMART;
class HotKeyBackend;
class LogSink;
class Pasteboard;
class PerformanceReports;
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
    virtual HotKeyBackend& hotKeys() = 0;
    virtual LogSink& logSink() = 0;
    virtual Pasteboard& pasteboard() = 0;
    virtual PerformanceReports& performanceReports() = 0;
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
