#include "Platform/Linux/LinuxBackends.h"

#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
#include "Platform/Linux/LinuxPasteboard.h"
#include "Platform/Linux/TrayStatusItem.h"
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

Pasteboard& LinuxBackends::pasteboard()
{
    return lazily(m_pasteboard, m_pasteboardOnce);
}

StatusItem& LinuxBackends::statusItem()
{
    return lazily(m_statusItem, m_statusItemOnce);
}

SystemCommands& LinuxBackends::systemCommands()
{
    return *m_systemCommands;
}

} // namespace Platform::Linux
