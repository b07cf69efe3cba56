#include "BenchOrigin.h"

#include "BenchSockets.h"
#include "Support/LoopbackSockets.h"

#include <QByteArray>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr size_t zeroChunk = 1 << 20;

// The request head, or nothing when the peer went first.
std::string readRequestHead(int connection)
{
    std::string head;
    char chunk[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            return {};
        head.append(chunk, size_t(count));
    }
    return head;
}

unsigned long long requestedBytes(const std::string& head)
{
    const size_t at = head.find("/bytes/");
    return at == std::string::npos ? 0 : std::strtoull(head.c_str() + at + 7, nullptr, 10);
}

} // namespace

BenchOrigin::BenchOrigin()
{
    m_listener = LoopbackSockets::listen(m_port);
    m_sink = LoopbackSockets::listen(m_sinkPort);
    if (!isListening())
        return;
    m_server = std::thread([this] { serve(); });
    m_holder = std::thread([this] { hold(); });
}

BenchOrigin::~BenchOrigin()
{
    m_stopping = true;
    for (int socket : {m_listener, m_sink}) {
        if (socket >= 0)
            ::shutdown(socket, SHUT_RDWR);
    }
    if (m_server.joinable())
        m_server.join();
    if (m_holder.joinable())
        m_holder.join();
    for (int socket : m_held)
        ::close(socket);
    for (int socket : {m_listener, m_sink}) {
        if (socket >= 0)
            ::close(socket);
    }
}

void BenchOrigin::serve()
{
    static const std::string zeros(zeroChunk, '\0');
    while (!m_stopping) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        BenchSockets::noDelay(connection);
        const std::string head = readRequestHead(connection);
        if (!head.empty()) {
            const unsigned long long size = requestedBytes(head);
            const std::string body = size == 0 ? std::string("hello from the origin") : std::string();
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                + std::to_string(size == 0 ? body.size() : size) + "\r\nConnection: close\r\n\r\n" + body;
            bool sent = BenchSockets::sendAll(connection, reply.data(), reply.size());
            for (unsigned long long left = size; sent && left > 0;) {
                const size_t piece = size_t(std::min<unsigned long long>(left, zeroChunk));
                sent = BenchSockets::sendAll(connection, zeros.data(), piece);
                left -= piece;
            }
        }
        ::close(connection);
    }
}

void BenchOrigin::hold()
{
    while (!m_stopping) {
        const int connection = ::accept4(m_sink, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        m_held.push_back(connection);
    }
}
