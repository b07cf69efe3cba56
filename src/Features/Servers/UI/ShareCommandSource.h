#pragma once

#include "Features/Ports/ListeningPort.h"
#include "Features/Servers/Sharing/PortShare.h"
#include "Features/Servers/Sharing/ShareRefusal.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Servers {

// A typed "share 3000": the row that stops the port's running share, else
// the row that asks before putting the port on a public address, carrying
// the service's refusal when there is one.
class ShareCommandSource : public Shell::PaletteSource {
public:
    struct Parts {
        std::function<QList<PortShare>()> active;
        std::function<std::optional<ShareRefusal>(int port)> refusal;
        // The relay's name as sentences give it.
        std::function<QString(ShareProvider)> relayName;
        // The two-second reading the port rows share.
        std::function<QList<Ports::ListeningPort>()> listening;
        std::function<void(const QUuid&)> stop;
        // Asks, then shares; called once the palette has closed.
        std::function<void(int port)> confirm;
    };

    explicit ShareCommandSource(Parts parts);

    std::optional<Rows> answer(const QString& query) override;

    static Shell::Action row(int port, const Parts& parts);

private:
    Parts m_parts;
};

} // namespace Features::Servers
