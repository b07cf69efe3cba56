#include "Platform/Linux/LinuxBackends.h"

#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
#include "Platform/Linux/LinuxTrash.h"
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

Trash& LinuxBackends::trash()
{
    return lazily(m_trash, m_trashOnce);
}

} // namespace Platform::Linux
