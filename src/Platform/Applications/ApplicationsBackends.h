#pragma once

namespace Platform {

class AppProcesses;
class AppQuit;
class ApplicationCatalogue;
class RunningApplications;

// The installed applications, those running, and asking one to quit.
class ApplicationsBackends {
public:
    virtual ~ApplicationsBackends() = default;

    virtual ApplicationCatalogue& catalogue() = 0;
    virtual RunningApplications& runningApplications() = 0;
    virtual AppQuit& appQuit() = 0;
    virtual AppProcesses& appProcesses() = 0;
};

} // namespace Platform
