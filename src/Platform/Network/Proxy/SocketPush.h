#pragma once

#include <QByteArrayView>

namespace Platform::Linux {

// Writing a non-blocking socket as far as it takes.
struct SocketPush {
    enum class Outcome { all, blocked, failed };

    // Sends `bytes` from `sent` on, advancing `sent`, until all are out or
    // the socket is full; failed leaves the cause in errno.
    static Outcome push(int descriptor, QByteArrayView bytes, qsizetype& sent);
    // Splices the `left` bytes waiting in non-blocking `pipe` into the
    // socket, lowering `left`, until none are left or the socket is full.
    // A peer that has gone raises SIGPIPE: call it on a thread that blocks it.
    static Outcome pushFromPipe(int pipe, int descriptor, qint64& left);
};

} // namespace Platform::Linux
