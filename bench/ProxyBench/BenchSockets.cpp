#include "BenchSockets.h"

#include "Support/LoopbackSockets.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace BenchSockets {

int connect(quint16 port)
{
    const int socket = LoopbackSockets::connect(port);
    if (socket >= 0)
        noDelay(socket);
    return socket;
}

void noDelay(int socket)
{
    const int one = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool sendAll(int socket, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

qint64 readToEnd(int socket, QByteArray* into, qsizetype keep)
{
    // The proxy reads 64 KiB at a time; so does its client here.
    static thread_local char chunk[65536];
    qint64 total = 0;
    for (;;) {
        const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
        if (count <= 0)
            return total;
        if (into && into->size() < keep)
            into->append(chunk, std::min<qsizetype>(count, keep - into->size()));
        total += count;
    }
}

bool readUntil(int socket, const QByteArray& ending, QByteArray& into)
{
    char chunk[4096];
    while (!into.contains(ending)) {
        const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
        if (count <= 0)
            return false;
        into.append(chunk, count);
    }
    return true;
}

} // namespace BenchSockets
