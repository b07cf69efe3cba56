#pragma once

#include "Platform/Network/Sockets/SocketEndpoint.h"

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

    // Bytes taken in without being looked at, never shown to the caller:
    // they wait in the stream until another stream's sendHeld() sends them on.
    struct Held {
        qint64 count = 0; // 1 to the most asked for, or 0 with the end or an error
        bool isComplete = false;
        int error = 0;
    };

    using ReadHandler = std::function<void(const Read&)>;
    using HoldHandler = std::function<void(const Held&)>;
    using SendHandler = std::function<void(int error)>;
    // An accepted stream starts ready; one being connected becomes ready or
    // failed (with the errno of the last address tried). Cancelling it gives
    // cancelled.
    using StateHandler = std::function<void(State state, int error)>;

    static constexpr qsizetype largestRead = 65536;
    // What one hold takes at most.
    static constexpr qint64 largestHold = 1 << 20;

    virtual ~ProxyStream() = default;

    virtual void setStateHandler(StateHandler handler) = 0;
    // The next bytes, the end of the peer's sending, or an error; one read at a time.
    virtual void receive(ReadHandler handler) = 0;
    // Like receive(), for bytes that only pass through: at most `most` of
    // them are held here, never shown to the caller. One read or hold
    // at a time, and a hold only once what was held before has been sent on.
    virtual void hold(qint64 most, HoldHandler handler) = 0;
    // Sends in order after what was given before; `final` ends this side's
    // sending once the bytes are out. The bytes are taken before it returns.
    virtual void send(QByteArrayView bytes, bool final, SendHandler handler) = 0;
    // Sends on, in order after what was given before, the `count` bytes
    // `from` (a stream of the same loop) holds.
    virtual void sendHeld(ProxyStream& from, qint64 count, SendHandler handler) = 0;
    // Closes now: a pending read or hold and sends end with ECANCELED, the state with cancelled.
    virtual void cancel() = 0;

    virtual SocketEndpoint localEndpoint() const = 0;
    virtual SocketEndpoint remoteEndpoint() const = 0;
};

} // namespace Platform
