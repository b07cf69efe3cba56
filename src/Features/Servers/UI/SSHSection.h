#pragma once

#include "Features/Servers/UI/SharedPortsCard.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace UI {
class PanelWarningLine;
}

namespace Features::Servers {

class PortShareService;
class ServerService;
class TunnelService;

// The panel's SSH section: the shared ports card, the tunnels, the servers
// to connect to (or where to add them), and the server list's latest failure.
class SSHSection : public QWidget {
    Q_OBJECT
public:
    struct Ways {
        SharedPortsCard::Ways shares;
        // Hides the panel and shows the Servers & Tunnels page.
        std::function<void()> manage;
    };

    SSHSection(ServerService& servers, TunnelService& tunnels, PortShareService& shares, Ways ways,
               QWidget* parent = nullptr);

private:
    void showServers();
    QWidget* serverRow(const struct SSHServer& server);
    QWidget* emptyState();

    ServerService& m_servers;
    Ways m_ways;
    bool m_showsAll = false;
    QVBoxLayout* m_serversSlot = nullptr;
    QWidget* m_errorCard = nullptr;
    UI::PanelWarningLine* m_error = nullptr;
};

} // namespace Features::Servers
