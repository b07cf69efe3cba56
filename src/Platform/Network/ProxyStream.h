#pragma once

#include "Platform/Network/SocketEndpoint.h"

#include <QByteArrayView>

#include <functional>

namespace Platform {

// One TCP connection of the local proxy, driven from its loop's thread. Every
// call is made on that thread; a handler is never called from inside the
// call that gave it, always later on the loop. Dropping a stream closes it
// and calls none of its handlers.
class ProxyStream {
public:
    enum class State { ready, failed, cancelled };

    struct Read {
        QByteArrayView bytes; // 1 to largestRead bytes, valid only while the handler runs
        bool isComplete = false; // the peer sends nothing more
        int error = 0; // errno; 0 when none
    };

    using ReadHandler = std::function<void(const Read&)>;
    using SendHandler = std::function<void(int error)>;
    // An accepted stream starts ready; one being connected becomes ready or
    // failed (with the errno of the last address tried). Cancelling it gives
    // cancelled.
    using StateHandler = std::function<void(State state, int error)>;

    static constexpr qsizetype largestRead = 65536;

    virtual ~ProxyStream() = default;

    virtual void setStateHandler(StateHandler handler) = 0;
    // The next bytes, the end of the peer's sending, or an error; one read at a time.
    virtual void receive(ReadHandler handler) = 0;
    // Sends in order after what was given before; `final` ends this side's
    // sending once the bytes are out. The bytes are taken before it returns.
    virtual void send(QByteArrayView bytes, bool final, SendHandler handler) = 0;
    // Closes now: a pending read and sends end with ECANCELED, the state with cancelled.
    virtual void cancel() = 0;

    virtual SocketEndpoint localEndpoint() const = 0;
    virtual SocketEndpoint remoteEndpoint() const = 0;
};

} // namespace Platform
