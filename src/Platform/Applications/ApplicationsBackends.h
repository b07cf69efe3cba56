#pragma once

namespace Platform {

class ApplicationCatalogue;
class RunningApplications;

// The installed applications and those running.
class ApplicationsBackends {
public:
    virtual ~ApplicationsBackends() = default;

    virtual ApplicationCatalogue& catalogue() = 0;
    virtual RunningApplications& runningApplications() = 0;
};

} // namespace Platform
