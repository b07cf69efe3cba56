#include "Features/Servers/ServerService.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/SSHCommandBuilder.h"
#include "Features/Servers/SSHConfigImporter.h"

#include <QCollator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace Features::Servers {

namespace {
// Thousands of imported hosts stay far below this.
constexpr qsizetype largestServerList = 16 * 1024 * 1024;
} // namespace

ServerService::ServerService(Environment environment)
    : m_environment(std::move(environment))
    , m_file(std::make_unique<Base::StoreFile>(m_environment.directory + QStringLiteral("/servers.json"),
                                               largestServerList, Base::Log::servers(), "Server list unreadable: {}"))
    , m_import(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.servers.sshconfig")))
{
    m_file->setNow(m_environment.now);
    m_servers = load();
}

ServerService::~ServerService() = default;

std::optional<SSHServer> ServerService::server(const QUuid& id) const
{
    for (const SSHServer& candidate : m_servers) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

void ServerService::sort(QList<SSHServer>& servers)
{
    // One collator for the whole sort: making one costs more than many comparisons.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(servers.begin(), servers.end(), [&collator](const SSHServer& a, const SSHServer& b) {
        if (a.lastConnected && b.lastConnected)
            return *a.lastConnected > *b.lastConnected;
        if (a.lastConnected || b.lastConnected)
            return a.lastConnected.has_value();
        return collator.compare(a.name, b.name) < 0;
    });
}

QByteArray ServerService::encode(const QList<SSHServer>& servers)
{
    QJsonArray array;
    for (const SSHServer& server : servers)
        array.append(server.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QList<SSHServer> ServerService::load()
{
    std::optional<QByteArray> bytes = m_file->read();
    if (bytes) {
        Base::Result<QList<SSHServer>> servers = Core::JsonRecords::decodeList<SSHServer>(*bytes);
        if (servers)
            return std::move(servers).value();
        m_file->keepAside(servers.error());
    }
    if (const std::optional<QString>& aside = m_file->keptAsidePath())
        setLastError(QStringLiteral("The server list could not be read. A copy was kept as ")
                     + QFileInfo(*aside).fileName() + u'.');
    else if (m_file->isWritingRefused())
        setLastError(QStringLiteral("The server list could not be read, and it could not be set aside, so changes "
                                    "are not saved."));
    return {};
}

void ServerService::save()
{
    Base::ApplicationSupport::createPrivateFolder(m_environment.directory);
    const Base::Result<void> written = m_file->write(encode(m_servers));
    if (!written)
        Base::Log::servers().error("Could not save servers: {}", Base::pub(written.error()));
}

void ServerService::sortAndSave()
{
    sort(m_servers);
    emit serversChanged();
    save();
}

void ServerService::setLastError(const std::optional<QString>& error)
{
    if (error == m_lastError)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

void ServerService::add(const SSHServer& server)
{
    if (!server.isUsable())
        return;
    m_servers.append(server);
    sortAndSave();
}

void ServerService::update(const SSHServer& server)
{
    const auto at = std::find_if(m_servers.begin(), m_servers.end(),
                                 [&](const SSHServer& stored) { return stored.id == server.id; });
    if (at == m_servers.end())
        return;
    *at = server;
    sortAndSave();
}

void ServerService::remove(const SSHServer& server)
{
    m_servers.removeIf([&](const SSHServer& stored) { return stored.id == server.id; });
    emit serversChanged();
    save();
}

void ServerService::importFromSSHConfig(std::function<void(Imported)> done)
{
    const QString config = m_environment.home + QStringLiteral("/.ssh/config");
    m_import->run([config, home = m_environment.home] { return SSHConfigImporter::read(config, home); },
                  [this, done = std::move(done)](const SSHConfigImporter::Parsed& parsed) {
                      const Imported imported = addImported(parsed.servers, parsed.skippedFiles);
                      if (done)
                          done(imported);
                  });
}

// Destinations are judged against the list as it is when the reading is
// done, so two imports in a row never add one twice.
ServerService::Imported ServerService::addImported(const QList<SSHServer>& parsed, int skippedFiles)
{
    if (skippedFiles > 0)
        Base::Log::servers().notice("Skipped {} file(s) named by ssh config: not regular files, unreadable, or past "
                                    "{} bytes or {} included files in all",
                                    qint64(skippedFiles), qint64(SSHConfigImporter::largestConfiguration),
                                    qint64(SSHConfigImporter::mostIncludedFiles));
    QSet<QString> known;
    for (const SSHServer& server : std::as_const(m_servers))
        known.insert(server.destinationDescription());
    QList<SSHServer> kept;
    for (const SSHServer& server : parsed) {
        if (!known.contains(server.destinationDescription()))
            kept.append(server);
    }
    if (kept.isEmpty())
        return {0, skippedFiles};
    m_servers.append(kept);
    sortAndSave();
    Base::Log::servers().notice("Imported {} host(s) from ssh config", qint64(kept.size()));
    return {int(kept.size()), skippedFiles};
}

void ServerService::connect(const SSHServer& server)
{
    const QString command = SSHCommandBuilder::command(server, m_environment.home);
    if (const Base::Result<void> ran = m_environment.runInTerminal(command); !ran) {
        setLastError(QStringLiteral("Could not open a terminal for ") + server.name);
        Base::Log::servers().error("Launch failed: {}", Base::pub(ran.error()));
        return;
    }
    const auto at = std::find_if(m_servers.begin(), m_servers.end(),
                                 [&](const SSHServer& stored) { return stored.id == server.id; });
    if (at != m_servers.end()) {
        at->lastConnected = m_environment.now();
        emit serversChanged();
        save();
    }
    setLastError(std::nullopt);
    Base::Log::servers().notice("Opened a connection to {}", Base::pub(server.name));
}

} // namespace Features::Servers
