#pragma once

#include "Features/Ports/ListeningPort.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/RefreshedRows.h"

#include <QList>

#include <functional>
#include <memory>

namespace Features::Ports {

class PortsService;

// The palette's developer family: one search-only row per port a program of
// the person's listens on below the kernel's range for outgoing connections
// (other than our own), which asks that program to stop.
class PortPaletteRows {
public:
    struct Reading {
        QList<ListeningPort> ports;
        quint16 firstEphemeralPort = 49152;
        qint32 ownPid = 0;
    };

    static QList<Shell::Action> rows(const Reading& reading, const std::function<void(const ListeningPort&)>& stop);

    // The family at every opening: the ports the service holds, with a
    // reading started on its queue while it is not polling; ports that
    // reading brings come as late rows.
    static std::unique_ptr<Shell::RefreshedRows> source(PortsService& service, qint32 ownPid);
};

} // namespace Features::Ports
