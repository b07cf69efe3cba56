#pragma once

#include "Features/Servers/Sharing/ShareProvider.h"
#include "Features/Servers/Sharing/ShareLength.h"
#include "Features/Servers/Sharing/ShareRequest.h"
#include "Shell/Services/PortSharing.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
}

namespace Platform {
class Pasteboard;
}

namespace UI {
class HUD;
}

namespace Features::Ports {
struct ListeningPort;
}

namespace Features::Servers {

class PortShareService;
struct PortShare;
struct ShareEvent;
struct ShareRelay;
struct ShareRefusal;

// The one way to a public share: refuses at once what the service would,
// else asks the person which relay and for how long, remembers the answer
// and starts the share. Also says each share event on the HUD and copies a
// new share's address. Other features share ports through it as
// Shell::PortSharing. GUI thread.
class PortShareConfirmation final : public Shell::PortSharing {
public:
    // The request with the person's choices, or none for a cancel.
    using Ask = std::function<std::optional<ShareRequest>(const ShareRequest&)>;

    struct Environment {
        PortShareService& service;
        Core::Defaults& defaults;
        UI::HUD& hud;
        Platform::Pasteboard& pasteboard;
        // The ports something listens on now, in order.
        std::function<QList<Ports::ListeningPort>()> listening;
        // Empty asks with the modal warning.
        Ask ask = {};
    };

    explicit PortShareConfirmation(Environment environment);

    void begin(int port) override;
    void handle(const ShareEvent& event);

    ShareProvider preferredProvider() const;
    ShareLength preferredLength() const;

    // Who listens on the port: "Service (program)" or the program.
    static std::optional<QString> listenerName(const QList<Ports::ListeningPort>& listening, int port);
    static QString changedMessage(const PortShare& share, const ShareRelay& relay);

private:
    // True when it refused (and said so, unless the refusal has no words).
    bool refused(int port);

    Environment m_environment;
};

} // namespace Features::Servers
