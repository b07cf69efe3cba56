#include "App/SingleInstance.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/SystemError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace App {

namespace {

constexpr int handOverTimeoutMs = 5000;
constexpr int handOverRetryMs = 20;
constexpr int acceptPauseMs = 100;
constexpr int listenBacklog = 64;
const QByteArray reopenLine = "reopen";
const QByteArray acknowledgement = "ok\n";


// Only the same person may reopen the application, and only the same person's
// application is told to.
bool peerIsSameUser(int descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

// A real folder (not a link) that we own; `alone`: nobody else may enter it.
bool isOwnFolder(const QString& path, bool alone)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (!alone || (status.st_mode & 077) == 0);
}

QString privateSupportFolder()
{
    const QString folder = Base::ApplicationSupport::subdirectory(QStringLiteral("Runtime"));
    if (isOwnFolder(folder, false))
        Base::ApplicationSupport::restrictPermissions(folder, Base::ApplicationSupport::ownerReadWriteExecute);
    if (!isOwnFolder(folder, true)) {
        Base::Log::app().error("The folder for the single instance socket is not ours alone: {}", Base::priv(folder));
        return {};
    }
    return folder;
}

bool socketAddressFor(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

void setSocketTimeouts(int descriptor, int timeoutMs)
{
    timeval timeout{};
    timeout.tv_sec = std::max(timeoutMs, 1) / 1000;
    timeout.tv_usec = (std::max(timeoutMs, 1) % 1000) * 1000;
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

// A connected socket, or none when nobody listens at `path` in time.
Base::FileDescriptor connectToListener(const QString& path, int timeoutMs)
{
    sockaddr_un address;
    if (!socketAddressFor(path, address))
        return {};
    Base::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.isValid())
        return {};
    setSocketTimeouts(socket.get(), timeoutMs);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

enum class ReopenAnswer { acknowledged, closedUnheard, silent };

ReopenAnswer askToReopen(int descriptor)
{
    const QByteArray request = reopenLine + '\n';
    if (::send(descriptor, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return errno == EAGAIN ? ReopenAnswer::silent : ReopenAnswer::closedUnheard;
    char answer[8] = {};
    const ssize_t received = ::recv(descriptor, answer, sizeof answer, 0);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return ReopenAnswer::silent;
    if (received > 0 && QByteArray(answer, int(received)).startsWith(acknowledgement))
        return ReopenAnswer::acknowledged;
    return ReopenAnswer::closedUnheard;
}

} // namespace

struct SingleInstance::Connection {
    Base::FileDescriptor socket;
    QSocketNotifier* notifier = nullptr;
    QTimer* lifetime = nullptr;
    QByteArray received;
};

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstance::~SingleInstance()
{
    for (const auto& connection : m_connections) {
        delete connection->notifier;
        delete connection->lifetime;
    }
    m_connections.clear();
    if (m_listener.isValid()) {
        delete m_acceptNotifier;
        m_listener.close();
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
}

QString SingleInstance::defaultSocketPath()
{
    const QString name = QStringLiteral("/tessary.socket");
    const bool portable = QDir::isAbsolutePath(qEnvironmentVariable("TESSARY_HOME"));
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        !portable && QDir::isAbsolutePath(runtime) && isOwnFolder(runtime, true))
        return runtime + name;
    const QString folder = privateSupportFolder();
    return folder.isEmpty() ? QString() : folder + name;
}

bool SingleInstance::handOverToRunningInstance()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < handOverTimeoutMs) {
        const int remainingMs = handOverTimeoutMs - int(clock.elapsed());
        const Base::FileDescriptor socket = connectToListener(m_socketPath, remainingMs);
        if (!socket.isValid())
            return false;
        if (!peerIsSameUser(socket.get())) {
            Base::Log::app().error("The single instance socket belongs to another user; starting as the first instance");
            return false;
        }
        switch (askToReopen(socket.get())) {
        case ReopenAnswer::acknowledged:
            return true;
        case ReopenAnswer::silent:
            Base::Log::app().error("The running instance did not answer; starting as the first instance");
            return false;
        case ReopenAnswer::closedUnheard:
            // It is busy with other connections; one frees up within a second.
            QThread::msleep(handOverRetryMs);
            break;
        }
    }
    Base::Log::app().error("The running instance did not take the start over; starting as the first instance");
    return false;
}

bool SingleInstance::listen()
{
    if (m_socketPath.isEmpty()) {
        Base::Log::app().error("No private folder for the single instance socket; later starts run on their own");
        return false;
    }
    if (bindListener())
        return true;
    if (errno != EADDRINUSE) {
        Base::Log::app().error("Could not listen for later starts: {}", Base::pub(Base::systemErrorText(errno)));
        return false;
    }
    if (const Base::FileDescriptor probe = connectToListener(m_socketPath, handOverTimeoutMs);
        probe.isValid() && peerIsSameUser(probe.get()))
        return false; // another instance started meanwhile
    // A socket left by a run that was killed, or one that is not ours.
    ::unlink(QFile::encodeName(m_socketPath).constData());
    if (!bindListener()) {
        Base::Log::app().error("Could not listen for later starts: {}", Base::pub(Base::systemErrorText(errno)));
        return false;
    }
    return true;
}

bool SingleInstance::bindListener()
{
    sockaddr_un address;
    if (!socketAddressFor(m_socketPath, address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    Base::FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.isValid())
        return false;
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    Base::ApplicationSupport::restrictPermissions(m_socketPath, Base::ApplicationSupport::ownerReadWrite);
    if (::listen(listener.get(), listenBacklog) != 0) {
        const int error = errno;
        ::unlink(address.sun_path);
        errno = error;
        return false;
    }
    m_listener = std::move(listener);
    m_acceptNotifier = new QSocketNotifier(qintptr(m_listener.get()), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        Base::FileDescriptor socket(::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.isValid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, most likely: keep listening and try again shortly.
                Base::Log::app().error("Could not accept a later start, still listening: {}",
                                       Base::pub(Base::systemErrorText(errno)));
                pauseAccepting();
            }
            return;
        }
        if (!peerIsSameUser(socket.get()) || openConnections() >= maximumConnections)
            continue; // closed at once

        auto connection = std::make_unique<Connection>();
        Connection* added = connection.get();
        added->socket = std::move(socket);
        added->notifier = new QSocketNotifier(qintptr(added->socket.get()), QSocketNotifier::Read, this);
        connect(added->notifier, &QSocketNotifier::activated, this, [this, added] { readFrom(added); });
        added->lifetime = new QTimer(this);
        added->lifetime->setSingleShot(true);
        connect(added->lifetime, &QTimer::timeout, this, [this, added] { drop(added); });
        added->lifetime->start(connectionLifetimeMs);
        m_connections.push_back(std::move(connection));
    }
}

void SingleInstance::pauseAccepting()
{
    m_acceptNotifier->setEnabled(false);
    QTimer::singleShot(acceptPauseMs, m_acceptNotifier, [notifier = m_acceptNotifier] { notifier->setEnabled(true); });
}

void SingleInstance::readFrom(Connection* connection)
{
    char chunk[1024];
    for (;;) {
        const ssize_t count = ::recv(connection->socket.get(), chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            drop(connection);
            return;
        }
        // Only the new bytes are searched, so a long line costs no rescans.
        const qsizetype searchFrom = connection->received.size();
        connection->received.append(chunk, count);
        const qsizetype end = connection->received.indexOf('\n', searchFrom);
        if (end < 0 && connection->received.size() < maximumMessageLength)
            continue;
        const bool reopen = end >= 0 && end < maximumMessageLength && connection->received.first(end) == reopenLine;
        if (reopen)
            ::send(connection->socket.get(), acknowledgement.constData(), size_t(acknowledgement.size()),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        drop(connection);
        if (reopen)
            emit reopenRequested();
        return;
    }
}

void SingleInstance::drop(Connection* connection)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found == m_connections.end())
        return;
    // Both may be in the middle of delivering the call that got here.
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    connection->lifetime->stop();
    connection->lifetime->deleteLater();
    m_connections.erase(found);
}

} // namespace App
