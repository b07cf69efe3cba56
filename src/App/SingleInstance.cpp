#include "App/SingleInstance.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace App {

namespace {

constexpr int handOverTimeoutMs = 1000;
const QByteArray reopenMessage = "reopen\n";

// Only a start by the same person may reopen the application.
bool peerIsSameUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultSocketPath()
{
    if (const QString home = qEnvironmentVariable("TESSARY_HOME"); QDir::isAbsolutePath(home))
        return home + QStringLiteral("/tessary.socket");
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); QDir::isAbsolutePath(runtime))
        return runtime + QStringLiteral("/tessary.socket");
    return Base::ApplicationSupport::directory() + QStringLiteral("/tessary.socket");
}

bool SingleInstance::handOverToRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    socket.write(reopenMessage);
    socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(handOverTimeoutMs))
            return false; // another instance started meanwhile
        // A socket left by a run that was killed: nobody answers on it.
        QLocalServer::removeServer(m_socketPath);
        if (!m_server->listen(m_socketPath)) {
            Base::Log::app().error("Could not listen for later starts: {}", Base::pub(m_server->errorString()));
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() && socket->readLine() == reopenMessage)
                emit reopenRequested();
        });
    }
}

} // namespace App
