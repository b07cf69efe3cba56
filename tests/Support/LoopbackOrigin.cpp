#include "Support/LoopbackOrigin.h"

#include "Support/LoopbackSockets.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackOrigin::LoopbackOrigin(Answer answer)
    : m_answer(std::move(answer)), m_listener(LoopbackSockets::listen(m_port)), m_thread([this] { serve(); })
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
    return int(m_held.size());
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

// Where a request with its head in `received` ends by its Content-Length.
qsizetype LoopbackOrigin::declaredEnd(const QByteArray& received)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n") + 4;
    for (const QByteArray& line : received.first(headEnd).split('\n')) {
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
        if (m_silent) {
            std::lock_guard lock(m_lock);
            m_held.push_back(connection);
            continue;
        }
        std::lock_guard lock(m_lock);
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
    readOn([&] { return received.contains("\r\n\r\n"); });
    readOn([&] { return received.size() >= declaredEnd(received); });
    if (!m_stopping) {
        {
            std::lock_guard lock(m_lock);
            m_heads.append(received);
        }
        const QByteArray reply = m_answer(received);
        ::send(connection, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        // The reply is whole; what still comes after it arrived all the same.
        ::shutdown(connection, SHUT_WR);
        if (!readOn([] { return false; })) {
            std::lock_guard lock(m_lock);
            m_arrived.append(received);
        }
    }
    ::close(connection);
}
