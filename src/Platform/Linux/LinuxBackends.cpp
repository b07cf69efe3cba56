#include "Platform/Linux/LinuxBackends.h"

#include "Core/ApplicationSupport.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/JournalLogSink.h"
#include "Platform/Linux/LinuxApplicationHost.h"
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

UserDefaults& LinuxBackends::userDefaults()
{
    std::call_once(m_userDefaultsOnce, [this] {
        m_userDefaults = std::make_unique<FileUserDefaults>(ApplicationSupport::configurationDirectory()
                                                            + QStringLiteral("/settings.plist"));
    });
    return *m_userDefaults;
}

} // namespace Platform::Linux
