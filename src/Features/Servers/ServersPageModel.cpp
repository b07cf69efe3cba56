#include "Features/Servers/ServersPageModel.h"

#include "Features/Servers/ServerService.h"
#include "Features/Servers/TunnelService.h"

#include <QPointer>

namespace Features::Servers {

ServersPageModel::ServersPageModel(ServerService& servers, TunnelService& tunnels)
    : m_servers(servers)
    , m_tunnels(tunnels)
{
}

void ServersPageModel::select(const std::optional<QUuid>& id)
{
    m_selection = id;
    if (id) {
        if (const std::optional<SSHServer> stored = m_servers.server(*id)) {
            m_draft = *stored;
            m_isNew = false;
        }
    }
    emit changed();
}

void ServersPageModel::setDraft(const SSHServer& draft)
{
    m_draft = draft;
    emit changed();
}

void ServersPageModel::addNew()
{
    m_draft = SSHServer::blank();
    m_isNew = true;
    m_selection.reset();
    emit changed();
}

void ServersPageModel::askToDeleteSelected()
{
    if (!m_selection)
        return;
    if (const std::optional<SSHServer> stored = m_servers.server(*m_selection)) {
        m_confirmingDelete = stored;
        emit confirmingDeleteChanged();
    }
}

void ServersPageModel::importFromConfig()
{
    m_servers.importFromSSHConfig([model = QPointer(this)](ServerService::Imported imported) {
        if (!model)
            return;
        model->m_importMessage = importText(imported.added, imported.skippedFiles);
        emit model->changed();
    });
}

void ServersPageModel::addOrSave()
{
    if (!m_draft.isUsable())
        return;
    m_importMessage.reset();
    if (m_isNew) {
        m_servers.add(m_draft);
        m_isNew = false;
        select(m_draft.id);
        return;
    }
    m_servers.update(m_draft);
    emit changed();
}

void ServersPageModel::connectDraft()
{
    m_servers.connect(m_draft);
}

void ServersPageModel::confirmDelete()
{
    if (!m_confirmingDelete)
        return;
    const SSHServer server = *m_confirmingDelete;
    m_confirmingDelete.reset();
    m_servers.remove(server);
    m_tunnels.deleteTunnels(server.id);
    m_selection.reset();
    m_draft = SSHServer::blank();
    m_isNew = true;
    emit confirmingDeleteChanged();
    emit changed();
}

void ServersPageModel::dismissDelete()
{
    if (!m_confirmingDelete)
        return;
    m_confirmingDelete.reset();
    emit confirmingDeleteChanged();
}

bool ServersPageModel::hasStartedEditing() const
{
    if (!m_isNew)
        return true;
    return !m_draft.name.isEmpty() || !m_draft.host.isEmpty() || m_draft.user.has_value();
}

QString ServersPageModel::deleteTitle() const
{
    if (!m_confirmingDelete)
        return {};
    const QString name = m_confirmingDelete->name.isEmpty() ? m_confirmingDelete->host : m_confirmingDelete->name;
    return QStringLiteral("Delete ") + name + u'?';
}

QString ServersPageModel::deleteText() const
{
    if (!m_confirmingDelete)
        return {};
    int count = 0;
    for (const Tunnel& tunnel : m_tunnels.tunnels())
        count += tunnel.serverID == m_confirmingDelete->id ? 1 : 0;
    return deleteMessage(count);
}

QString ServersPageModel::deleteMessage(int tunnels)
{
    if (tunnels == 0)
        return QStringLiteral("It is removed from Tessary. ~/.ssh/config is not touched.");
    if (tunnels == 1)
        return QStringLiteral("Its tunnel is deleted with it. ~/.ssh/config is not touched.");
    return QStringLiteral("Its %1 tunnels are deleted with it. ~/.ssh/config is not touched.").arg(tunnels);
}

QString ServersPageModel::importText(int added, int skippedFiles)
{
    const QString hosts = added == 0
        ? QStringLiteral("Nothing new in ~/.ssh/config")
        : QStringLiteral("Imported %1 host%2").arg(added).arg(added == 1 ? QString() : QStringLiteral("s"));
    if (skippedFiles == 0)
        return hosts;
    return hosts
        + (skippedFiles == 1 ? QStringLiteral("; 1 file was not read")
                             : QStringLiteral("; %1 files were not read").arg(skippedFiles));
}

} // namespace Features::Servers
