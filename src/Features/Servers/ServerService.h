#pragma once

#include "Features/Servers/SSHServer.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class StoreFile;
}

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
        std::function<std::optional<QString>(const QString& command)> runInTerminal;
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
    // The number of hosts of ~/.ssh/config that were not listed yet.
    int importFromSSHConfig();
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

    Environment m_environment;
    std::unique_ptr<Base::StoreFile> m_file;
    QList<SSHServer> m_servers;
    std::optional<QString> m_lastError;
};

} // namespace Features::Servers
