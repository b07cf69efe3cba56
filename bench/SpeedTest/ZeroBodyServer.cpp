#include "ZeroBodyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr size_t zeroChunk = 1 << 20;

bool sendAll(int connection, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Reads one request head; false when the peer has gone.
bool readHead(int connection, std::string& buffer, std::string& head)
{
    char chunk[4096];
    for (;;) {
        const size_t end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            head = buffer.substr(0, end);
            buffer.erase(0, end + 4);
            return true;
        }
        const ssize_t received = ::recv(connection, chunk, sizeof chunk, 0);
        if (received <= 0)
            return false;
        buffer.append(chunk, size_t(received));
    }
}

unsigned long long requestedBytes(const std::string& head)
{
    const size_t at = head.find("bytes=");
    return at == std::string::npos ? 0 : std::strtoull(head.c_str() + at + 6, nullptr, 10);
}

} // namespace

ZeroBodyServer::ZeroBodyServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptConnections(); });
}

ZeroBodyServer::~ZeroBodyServer()
{
    if (m_listener < 0)
        return;
    // Shutting the sockets down wakes the threads blocked on them.
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    {
        const std::lock_guard lock(m_mutex);
        for (int connection : m_connections)
            ::shutdown(connection, SHUT_RDWR);
    }
    for (std::thread& server : m_servers)
        server.join();
    for (int connection : m_connections)
        ::close(connection);
    ::close(m_listener);
}

void ZeroBodyServer::acceptConnections()
{
    for (;;) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        const std::lock_guard lock(m_mutex);
        m_connections.push_back(connection);
        m_servers.emplace_back([connection] { serve(connection); });
    }
}

void ZeroBodyServer::serve(int connection)
{
    static const std::string zeros(zeroChunk, '\0');
    std::string buffer;
    std::string head;
    while (readHead(connection, buffer, head)) {
        unsigned long long left = requestedBytes(head);
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                   + std::to_string(left) + "\r\n\r\n";
        if (!sendAll(connection, answer.data(), answer.size()))
            return;
        while (left > 0) {
            const size_t size = size_t(std::min<unsigned long long>(left, zeroChunk));
            if (!sendAll(connection, zeros.data(), size))
                return;
            left -= size;
        }
    }
}
