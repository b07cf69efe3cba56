#pragma once

#include "Platform/Network/Proxy/ProxyEventLoop.h"

#include <QString>

#include <functional>
#include <memory>

namespace Platform::Linux {

// The proxy's loop on Linux: non-blocking sockets on one epoll thread,
// edge-triggered, so a socket costs no system call until it has something to
// say. Reads go through one shared 64 KiB buffer and are handed over as
// views, so an idle connection holds no buffer; bytes are copied only when
// the peer cannot take them at once. Held bytes, which only pass through,
// never reach the proxy: they are spliced from their socket into a pipe
// lent while they are on their way, and from it into the other socket.
class EpollProxyLoop : public ProxyEventLoop {
public:
    // A paused listener tries again after this, when descriptors ran out.
    static constexpr std::chrono::milliseconds acceptPause{100};

    // Runs a piece of work on another thread, for offLoop; the pool it
    // hands the work to must outlive the loop.
    using LookUps = std::function<void(std::function<void()>)>;

    EpollProxyLoop(QString label, LookUps lookUps);
    ~EpollProxyLoop() override;
    EpollProxyLoop(const EpollProxyLoop&) = delete;
    EpollProxyLoop& operator=(const EpollProxyLoop&) = delete;

    void post(Work work) override;
    Listening listen(quint16 port, Accepted accepted) override;
    std::unique_ptr<ProxyStream> connect(const QList<QByteArray>& addresses, quint16 port) override;
    void offLoop(std::function<Work()> work) override;
    quint64 after(std::chrono::milliseconds delay, Work work) override;
    void cancelTimer(quint64 timer) override;
    std::chrono::steady_clock::time_point now() const override;

    class Engine;

private:
    std::unique_ptr<Engine> m_engine;
};

} // namespace Platform::Linux
