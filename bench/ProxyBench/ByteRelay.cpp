#include "ByteRelay.h"

#include "BenchSockets.h"

#include <sys/socket.h>
#include <unistd.h>

ByteRelay::ByteRelay(quint16 origin)
    : m_origin(origin)
{
    start();
}

ByteRelay::~ByteRelay()
{
    stop();
}

void ByteRelay::accepted(int client)
{
    const int origin = BenchSockets::connect(m_origin);
    if (origin < 0) {
        ::close(client);
        return;
    }
    BenchSockets::noDelay(client);
    m_peers.emplace(client, origin);
    m_peers.emplace(origin, client);
    watch(client);
    watch(origin);
}

void ByteRelay::readable(int socket)
{
    static char chunk[65536];
    const int peer = m_peers.at(socket);
    const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
    if (count > 0 && BenchSockets::sendAll(peer, chunk, size_t(count)))
        return;
    m_peers.erase(socket);
    m_peers.erase(peer);
    close(socket);
    close(peer);
}
