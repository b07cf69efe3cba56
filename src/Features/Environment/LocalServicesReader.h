#pragma once

#include "Features/Environment/LocalService.h"
#include "Features/Environment/LocalServiceRules.h"

#include <functional>

namespace Features::Ports {
class PortReader;
}

namespace Features::Environment {

class BrewServicesReader;

// Brew's services and the listening ports, read at the same moment and put
// together. Blocks up to brew's time-out: the environment service's pool.
class LocalServicesReader {
public:
    LocalServicesReader(const BrewServicesReader& brew, const Ports::PortReader& ports, QString currentUser);

    QList<LocalService> read() const;
    // Our own listeners by their program; a system service's by the names of
    // its owner's processes, one listener each.
    QList<LocalServiceRules::Listener> listeners() const;

    // The short login name of the person running us.
    static QString loginName();

private:
    const BrewServicesReader& m_brew;
    const Ports::PortReader& m_ports;
    QString m_currentUser;
};

} // namespace Features::Environment
