#pragma once

#include <memory>

namespace Platform {

class ApplicationHost;
class FrontmostApplication;
class InputTapMaking;
class LogSink;
class PermissionProbe;
class SystemCommands;

// The one place where the platform backends are chosen: the application
// installs the Linux backends at start, tests install the fakes.
class Backends {
public:
    virtual ~Backends() = default;

    virtual ApplicationHost& applicationHost() = 0;
    virtual LogSink& logSink() = 0;
    virtual SystemCommands& systemCommands() = 0;
    virtual InputTapMaking& inputTapMaker() = 0;
    virtual FrontmostApplication& frontmostApplication() = 0;
    virtual PermissionProbe& permissionProbe() = 0;

    static Backends& current();
    static bool isInstalled();
    static void install(std::unique_ptr<Backends> backends);
};

} // namespace Platform
