#include "Platform/Linux/LinuxBackends.h"

#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
#include "Platform/Linux/LinuxPasteboard.h"
#include "Platform/Linux/LinuxPreferenceDomains.h"
#include "Platform/Linux/X11HotKeyBackend.h"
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

HotKeyBackend& LinuxBackends::hotKeys()
{
    return lazily(m_hotKeys, m_hotKeysOnce);
}

LogSink& LinuxBackends::logSink()
{
    return lazily(m_logSink, m_logSinkOnce);
}

Pasteboard& LinuxBackends::pasteboard()
{
    return lazily(m_pasteboard, m_pasteboardOnce);
}

SystemCommands& LinuxBackends::systemCommands()
{
    return *m_systemCommands;
}

PreferenceDomains& LinuxBackends::preferenceDomains()
{
    return lazily(m_preferenceDomains, m_preferenceDomainsOnce);
}

} // namespace Platform::Linux
