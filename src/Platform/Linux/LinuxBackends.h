#pragma once

#include "Platform/Backends.h"

#include <memory>
#include <mutex>

namespace Platform::Linux {

class JournalLogSink;
class LinuxApplicationHost;
class LinuxFrontmostApplication;
class LinuxPermissionProbe;
class XInputTapMaker;

// The real backends, each created on first use.
class LinuxBackends : public Backends {
public:
    LinuxBackends();
    ~LinuxBackends() override;

    ApplicationHost& applicationHost() override;
    LogSink& logSink() override;
    SystemCommands& systemCommands() override;
    InputTapMaking& inputTapMaker() override;
    FrontmostApplication& frontmostApplication() override;
    PermissionProbe& permissionProbe() override;

private:
    template <typename T> T& lazily(std::unique_ptr<T>& slot, std::once_flag& flag)
    {
        std::call_once(flag, [&] { slot = std::make_unique<T>(); });
        return *slot;
    }

    std::once_flag m_applicationHostOnce, m_logSinkOnce, m_inputTapMakerOnce, m_frontmostOnce, m_permissionProbeOnce;
    std::unique_ptr<LinuxApplicationHost> m_applicationHost;
    std::unique_ptr<JournalLogSink> m_logSink;
    std::unique_ptr<XInputTapMaker> m_inputTapMaker;
    std::unique_ptr<LinuxFrontmostApplication> m_frontmostApplication;
    std::unique_ptr<LinuxPermissionProbe> m_permissionProbe;
    std::unique_ptr<SystemCommands> m_systemCommands;
};

} // namespace Platform::Linux
