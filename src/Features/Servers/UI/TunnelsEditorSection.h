#pragma once

#include <QUuid>
#include <QWidget>

class QVBoxLayout;

namespace Features::Servers {

class TunnelEditor;
class TunnelService;
struct Tunnel;

// The tunnels of one server in its editor: add, edit in a sheet, delete at
// once, each with its switch.
class TunnelsEditorSection : public QWidget {
    Q_OBJECT
public:
    TunnelsEditorSection(const QUuid& serverID, TunnelService& service, QWidget* parent = nullptr);

    void addTunnel();
    void edit(const Tunnel& tunnel);
    // The open sheet, if any.
    TunnelEditor* editor() const { return m_editor; }
    bool showsIntroduction() const;

private:
    void rebuild();

    QUuid m_serverID;
    TunnelService& m_service;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_introduction = nullptr;
    TunnelEditor* m_editor = nullptr;
};

} // namespace Features::Servers
