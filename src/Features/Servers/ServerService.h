#pragma once

#include "Base/Result.h"
#include "Features/Servers/SSHServer.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
class StoreFile;
} // namespace Base

namespace Features::Servers {

// The person's SSH servers, kept sorted in "servers.json" (most recently
// connected first, then the never connected by name), merged with the hosts
// of ~/.ssh/config and opened in a terminal. GUI thread.
class ServerService : public QObject {
    Q_OBJECT
public:
    struct Environment {
        QString directory;
        QString home;
        // Runs the shell line in a terminal; the failure's name when it could not.
        std::function<Base::Result<void>(const QString& command)> runInTerminal;
        std::function<QDateTime()> now;
    };

    explicit ServerService(Environment environment);
    ~ServerService() override;

    const QList<SSHServer>& servers() const { return m_servers; }
    std::optional<SSHServer> server(const QUuid& id) const;
    const std::optional<QString>& lastError() const { return m_lastError; }

    // Adds a usable server; an unusable one is ignored.
    void add(const SSHServer& server);
    // Replaces the entry with the same id; nothing when there is none.
    void update(const SSHServer& server);
    void remove(const SSHServer& server);
    struct Imported {
        int added = 0;
        // Files the configuration names that were not read (SSHConfigImporter::Parsed).
        int skippedFiles = 0;
    };
    // Reads ~/.ssh/config and what it includes off the GUI thread, then adds
    // the hosts not listed by then and tells `done`, on the GUI thread.
    void importFromSSHConfig(std::function<void(Imported)> done = {});
    void connect(const SSHServer& server);

    // Most recently connected first, then the never connected by name in
    // the person's language, without regard to case.
    static void sort(QList<SSHServer>& servers);
    static QByteArray encode(const QList<SSHServer>& servers);

signals:
    void serversChanged();
    void lastErrorChanged();

private:
    QList<SSHServer> load();
    void save();
    void sortAndSave();
    void setLastError(const std::optional<QString>& error);
    Imported addImported(const QList<SSHServer>& parsed, int skippedFiles);

    Environment m_environment;
    std::unique_ptr<Base::StoreFile> m_file;
    QList<SSHServer> m_servers;
    std::optional<QString> m_lastError;
    // Last: an import still reading ends before what its finish uses goes.
    std::unique_ptr<Base::QueuedWork> m_import;
};

} // namespace Features::Servers
