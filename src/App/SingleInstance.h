#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace App {

// Keeps one running application per person: a second start hands over to the
// running one, which then runs its reopen path, and the second one ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath` is the rendezvous; by default under XDG_RUNTIME_DIR, or
    // under TESSARY_HOME for tests and portable runs.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance is running and has been asked to reopen.
    bool handOverToRunningInstance();
    // Starts answering later starts. False when it cannot listen, or when
    // another instance started in the meantime.
    bool listen();

    static QString defaultSocketPath();

signals:
    void reopenRequested();

private:
    void acceptConnections();

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};

} // namespace App
