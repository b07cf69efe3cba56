#include "Platform/Network/Proxy/SocketPush.h"

#include <fcntl.h>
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

SocketPush::Outcome SocketPush::pushFromPipe(int pipe, int descriptor, qint64& left)
{
    while (left > 0) {
        const ssize_t count = ::splice(pipe, nullptr, descriptor, nullptr, size_t(left),
                                       SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
        if (count > 0) {
            left -= count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Outcome::blocked;
        // Nothing moved with nothing in the way: the pipe has no writer left.
        if (count == 0)
            errno = EPIPE;
        return Outcome::failed;
    }
    return Outcome::all;
}

} // namespace Platform::Linux
