#include "Platform/Linux/LinuxBackends.h"

#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
#include "Platform/Linux/LinuxFrontmostApplication.h"
#include "Platform/Linux/LinuxPermissionProbe.h"
#include "Platform/Linux/XInputTapMaker.h"
#include "Platform/SystemCommands.h"

namespace Platform::Linux {

LinuxBackends::LinuxBackends()
    : m_systemCommands(std::make_unique<SystemCommands>(SystemCommands::standard()))
{
}

LinuxBackends::~LinuxBackends() = default;

ApplicationHost& LinuxBackends::applicationHost()
{
    return lazily(m_applicationHost, m_applicationHostOnce);
}

LogSink& LinuxBackends::logSink()
{
    return lazily(m_logSink, m_logSinkOnce);
}

SystemCommands& LinuxBackends::systemCommands()
{
    return *m_systemCommands;
}

InputTapMaking& LinuxBackends::inputTapMaker()
{
    return lazily(m_inputTapMaker, m_inputTapMakerOnce);
}

FrontmostApplication& LinuxBackends::frontmostApplication()
{
    return lazily(m_frontmostApplication, m_frontmostOnce);
}

PermissionProbe& LinuxBackends::permissionProbe()
{
    return lazily(m_permissionProbe, m_permissionProbeOnce);
}

} // namespace Platform::Linux
