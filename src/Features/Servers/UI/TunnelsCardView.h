#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Features::Servers {

class TunnelService;

// Every tunnel of every server with its switch, under the title "Tunnels",
// for the panel's SSH section. Shows nothing at all while there are none.
class TunnelsCardView : public QWidget {
    Q_OBJECT
public:
    TunnelsCardView(TunnelService& service, bool compact, QWidget* parent = nullptr);

    int rowCount() const;

private:
    void rebuild();

    TunnelService& m_service;
    bool m_compact;
    QVBoxLayout* m_layout = nullptr;
};

} // namespace Features::Servers
