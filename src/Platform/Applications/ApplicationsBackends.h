#pragma once

namespace Platform {

class ApplicationCatalogue;

// The installed applications.
class ApplicationsBackends {
public:
    virtual ~ApplicationsBackends() = default;

    virtual ApplicationCatalogue& catalogue() = 0;
};

} // namespace Platform
