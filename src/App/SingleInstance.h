#pragma once

#include "Base/Files/FileDescriptor.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace App {

// Keeps one running application per person: a second start hands over to the
// running one, which then runs its reopen path, and the second one ends.
// Only starts by the same user are heard, and only a listener owned by the
// same user is told anything.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Connections answered at once; further ones are closed straight away.
    static constexpr int maximumConnections = 16;
    // A message longer than this closes its connection unheard.
    static constexpr int maximumMessageLength = 4096;
    // A connection that has not said its line by then is closed.
    static constexpr int connectionLifetimeMs = 1000;

    // `socketPath` is the rendezvous; by default in a folder only we can enter.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance of ours is running and has acknowledged the
    // request to reopen.
    bool handOverToRunningInstance();
    // Starts answering later starts. False when it cannot listen, or when
    // another instance started in the meantime.
    bool listen();

    // Connections being answered now.
    int openConnections() const { return int(m_connections.size()); }

    // $XDG_RUNTIME_DIR when it is ours and private; otherwise a 0700 folder in
    // the support folder (which TESSARY_HOME moves for tests and portable
    // runs, and then takes precedence). Empty when no private folder exists.
    static QString defaultSocketPath();

signals:
    void reopenRequested();

private:
    struct Connection;

    bool bindListener();
    void acceptConnections();
    void pauseAccepting();
    void readFrom(Connection* connection);
    void drop(Connection* connection);

    QString m_socketPath;
    Base::FileDescriptor m_listener;
    QSocketNotifier* m_acceptNotifier = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace App
