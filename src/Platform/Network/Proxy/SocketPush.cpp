#include "Platform/Network/Proxy/SocketPush.h"

#include <sys/socket.h>

#include <cerrno>

namespace Platform::Linux {

SocketPush::Outcome SocketPush::push(int descriptor, QByteArrayView bytes, qsizetype& sent)
{
    while (sent < bytes.size()) {
        const ssize_t count = ::send(descriptor, bytes.data() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count >= 0) {
            sent += count;
            continue;
        }
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? Outcome::blocked : Outcome::failed;
    }
    return Outcome::all;
}

} // namespace Platform::Linux
