#include "Support/LoopbackOrigin.h"

#include "Support/LoopbackSockets.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackOrigin::LoopbackOrigin(Answer answer, Connections connections)
    : m_answer(std::move(answer))
    , m_connections(connections)
    , m_listener(LoopbackSockets::listen(m_port))
    , m_thread([this] { serve(); })
{
}

LoopbackOrigin::LoopbackOrigin(Silent)
    : m_silent(true), m_listener(LoopbackSockets::listen(m_port)), m_thread([this] { serve(); })
{
}

LoopbackOrigin::~LoopbackOrigin()
{
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    for (std::thread& thread : m_answering)
        thread.join();
    ::close(m_listener);
    for (int connection : m_held)
        ::close(connection);
}

int LoopbackOrigin::accepted() const
{
    std::lock_guard lock(m_lock);
    return m_silent ? int(m_held.size()) : m_accepted;
}

int LoopbackOrigin::open() const
{
    std::lock_guard lock(m_lock);
    int stillOpen = 0;
    for (int connection : m_held) {
        pollfd polled{connection, POLLRDHUP, 0};
        if (::poll(&polled, 1, 0) == 0)
            ++stillOpen;
    }
    return stillOpen;
}

QList<QByteArray> LoopbackOrigin::heads() const
{
    std::lock_guard lock(m_lock);
    return m_heads;
}

QList<QByteArray> LoopbackOrigin::arrived() const
{
    std::lock_guard lock(m_lock);
    return m_arrived;
}

QByteArray LoopbackOrigin::servedTarget(const QByteArray& head)
{
    const QByteArray body = "served " + head.split(' ').value(1);
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
         + "\r\nConnection: close\r\n\r\n" + body;
}

// Where a request whose head starts at `from` in `received` ends by its Content-Length.
qsizetype LoopbackOrigin::declaredEnd(const QByteArray& received, qsizetype from)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n", from) + 4;
    for (const QByteArray& line : received.sliced(from, headEnd - from).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            return headEnd + line.sliced(15).trimmed().toLongLong();
    }
    return headEnd;
}

void LoopbackOrigin::serve()
{
    while (!m_stopping) {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::lock_guard lock(m_lock);
        if (m_silent) {
            m_held.push_back(connection);
            continue;
        }
        ++m_accepted;
        m_answering.emplace_back([this, connection] { answer(connection); });
    }
}

void LoopbackOrigin::answer(int connection)
{
    QByteArray received;
    char chunk[4096];
    // Reads on until `done` or the other side closes; false when it closed.
    const auto readOn = [&](const std::function<bool()>& done) {
        while (!done() && !m_stopping) {
            pollfd polled{connection, POLLIN, 0};
            if (::poll(&polled, 1, 50) == 0)
                continue;
            const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
            if (count <= 0)
                return false;
            received.append(chunk, count);
        }
        return true;
    };
    const auto send = [connection](const QByteArray& bytes) {
        ::send(connection, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    };
    const bool kept = m_connections == Connections::kept;
    for (qsizetype from = 0; !m_stopping;) {
        if (!readOn([&] { return received.indexOf("\r\n\r\n", from) >= 0; }))
            break;
        if (kept && received.sliced(from).toLower().contains("\r\nexpect: 100-continue\r\n"))
            send("HTTP/1.1 100 Continue\r\n\r\n");
        readOn([&] { return received.size() >= declaredEnd(received, from); });
        if (m_stopping)
            break;
        const qsizetype end = std::min(declaredEnd(received, from), received.size());
        const QByteArray request = received.sliced(from, end - from);
        from = end;
        {
            std::lock_guard lock(m_lock);
            m_heads.append(request);
        }
        send(m_answer(request));
        if (kept)
            continue;
        // The reply is whole; what still comes after it arrived all the same.
        ::shutdown(connection, SHUT_WR);
        readOn([] { return false; });
        break;
    }
    if (!m_stopping) {
        std::lock_guard lock(m_lock);
        m_arrived.append(received);
    }
    ::close(connection);
}
