#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <functional>
#include <memory>

namespace Platform {

class ProxyListener;
class ProxyStream;

// One thread on which a listener, the streams it accepts and the streams
// opened beside them do all their work. Dropping the loop stops its thread
// and closes everything still open without calling handlers.
class ProxyEventLoop {
public:
    using Work = std::function<void()>;
    using Accepted = std::function<void(std::unique_ptr<ProxyStream>)>;

    struct Listening {
        std::unique_ptr<ProxyListener> listener;
        int error = 0; // errno when there is no listener
    };

    // A connection not made by then fails with ETIMEDOUT.
    static constexpr std::chrono::seconds connectDeadline{30};

    virtual ~ProxyEventLoop() = default;

    // From any thread: runs `work` on the loop's thread, in order.
    virtual void post(Work work) = 0;

    // The calls below are made on the loop's thread.

    // Listens on 127.0.0.1 only, with the address reusable at once.
    virtual Listening listen(quint16 port, Accepted accepted) = 0;
    // A connection to `port` at each address in turn until one takes it.
    virtual std::unique_ptr<ProxyStream> connect(const QList<QByteArray>& addresses, quint16 port) = 0;
    // Runs `work` on a thread of the sockets' look-up pool and what it
    // returns on this loop; dropped, on the pool's thread, once the loop has gone.
    virtual void offLoop(std::function<Work()> work) = 0;
    // Runs `work` on this loop after `delay`, unless cancelled first.
    virtual quint64 after(std::chrono::milliseconds delay, Work work) = 0;
    virtual void cancelTimer(quint64 timer) = 0;
    // The time `after` counts on.
    virtual std::chrono::steady_clock::time_point now() const = 0;
};

} // namespace Platform
