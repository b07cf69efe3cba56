#pragma once

#include "Features/Servers/SSHServer.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Servers {

class ServerService;
class TunnelService;

// The editing state of the Servers & Tunnels page: the selected row, the
// server in the editor, whether it is new, the last import's sentence and
// the server whose deletion waits for an answer. Every change to the list
// goes through the services. GUI thread.
class ServersPageModel : public QObject {
    Q_OBJECT
public:
    ServersPageModel(ServerService& servers, TunnelService& tunnels);

    const std::optional<QUuid>& selection() const { return m_selection; }
    const SSHServer& draft() const { return m_draft; }
    bool isNew() const { return m_isNew; }
    const std::optional<QString>& importMessage() const { return m_importMessage; }
    const std::optional<SSHServer>& confirmingDelete() const { return m_confirmingDelete; }

    void select(const std::optional<QUuid>& id);
    void setDraft(const SSHServer& draft);

    void addNew();           // the plus button
    void askToDeleteSelected(); // the minus button
    // The sentence follows once the configuration has been read.
    void importFromConfig();
    void addOrSave();        // "Add" while new, else "Save"
    void connectDraft();
    void confirmDelete();
    void dismissDelete();

    // The editor's problem text shows once the person has begun.
    bool hasStartedEditing() const;
    QString saveTitle() const { return m_isNew ? QStringLiteral("Add") : QStringLiteral("Save"); }
    QString title() const { return m_isNew ? QStringLiteral("New server") : QStringLiteral("Edit server"); }
    // "Delete <name, else host>?" and its sentence with the tunnel count.
    QString deleteTitle() const;
    QString deleteText() const;

    static QString deleteMessage(int tunnels);
    // How many hosts came in, and how many files of the configuration were not read.
    static QString importText(int added, int skippedFiles = 0);

signals:
    void changed();
    void confirmingDeleteChanged();

private:
    ServerService& m_servers;
    TunnelService& m_tunnels;
    std::optional<QUuid> m_selection;
    SSHServer m_draft = SSHServer::blank();
    bool m_isNew = true;
    std::optional<QString> m_importMessage;
    std::optional<SSHServer> m_confirmingDelete;
};

} // namespace Features::Servers
