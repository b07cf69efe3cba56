#pragma once

#include <QByteArrayView>

namespace Platform::Linux {

// Writing a non-blocking socket as far as it takes: the proxy's loop and its
// sender's thread push the same way.
struct SocketPush {
    enum class Outcome { all, blocked, failed };

    // Sends `bytes` from `sent` on, advancing `sent`, until all are out or
    // the socket is full; failed leaves the cause in errno.
    static Outcome push(int descriptor, QByteArrayView bytes, qsizetype& sent);
};

} // namespace Platform::Linux
