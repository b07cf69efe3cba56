#pragma once

#include "Features/Ports/ListeningPort.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Ports {

class ListeningPortCache;

// A typed "port 3000": a row per program listening on the port that asks it
// to stop, or one row saying nothing listens there. Every listener gets its
// row, dynamic ports and other users' too; only the person's own programs,
// never this one, can be stopped.
class PortCommandSource : public Shell::PaletteSource {
public:
    struct Parts {
        ListeningPortCache& ports;
        // Asks the program to stop, checking it again first (the ports service).
        std::function<void(const ListeningPort&)> stop;
        qint32 ownPid = 0;
    };

    explicit PortCommandSource(Parts parts);

    std::optional<Rows> answer(const QString& query) override;

    static Rows rows(int port, const QList<ListeningPort>& listening, const Parts& parts);

private:
    Parts m_parts;
};

} // namespace Features::Ports
