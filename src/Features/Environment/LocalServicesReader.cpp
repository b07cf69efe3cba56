#include "Features/Environment/LocalServicesReader.h"

#include "Features/Environment/BrewServicesReader.h"
#include "Features/Ports/PortReader.h"

#include <pwd.h>
#include <unistd.h>

namespace Features::Environment {

LocalServicesReader::LocalServicesReader(const BrewServicesReader& brew, const Ports::PortReader& ports,
                                         QString currentUser)
    : m_brew(brew)
    , m_ports(ports)
    , m_currentUser(std::move(currentUser))
{
}

QList<LocalService> LocalServicesReader::read() const
{
    return LocalServiceRules::resolveAll(m_brew.list(), listeners(), m_currentUser);
}

QList<LocalServiceRules::Listener> LocalServicesReader::listeners() const
{
    QList<LocalServiceRules::Listener> found;
    for (const Ports::ListeningPort& port : m_ports.listening())
        found << LocalServiceRules::Listener{port.port, port.processName};
    for (const Ports::PortReader::UnheldPort& port : m_ports.unheldListening()) {
        for (const QString& program : port.ownersPrograms)
            found << LocalServiceRules::Listener{port.port, program};
    }
    return found;
}

QString LocalServicesReader::loginName()
{
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

} // namespace Features::Environment
