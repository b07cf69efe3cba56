#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace Platform::Linux {

// Sends large pieces of passing bytes on a thread of its own, so that the
// proxy's loop reads the next pieces while these are copied out: one thread
// doing both copies of every byte is half as fast as a direct transfer.
// A socket's pieces go out in order, through a duplicate of it (a channel),
// so that the loop may close its own at any time.
class EpollHeldSender {
public:
    // Called on the sender's thread once the piece is out, or with errno
    // when the socket refused it or the peer took nothing for the patience;
    // the buffer comes back either way.
    using Sent = std::function<void(QByteArray buffer, int error)>;

    // A channel the loop has let go still sends what it holds, as the
    // kernel sends what a closed socket holds, unless the peer takes none of
    // it for this long.
    static constexpr std::chrono::milliseconds usualPatience{30'000};

    explicit EpollHeldSender(QString label, std::chrono::milliseconds patience = usualPatience);
    // Drops what is on its way without calling back.
    ~EpollHeldSender();
    EpollHeldSender(const EpollHeldSender&) = delete;
    EpollHeldSender& operator=(const EpollHeldSender&) = delete;

    // A channel for non-blocking `descriptor`; 0 when no duplicate of it
    // could be made (errno says why).
    quint64 open(int descriptor);
    // Sends `bytes` from `from` on, after what the channel was given before.
    void send(quint64 channel, QByteArray bytes, qsizetype from, Sent sent);
    // The loop has closed the channel's socket: what it holds is sent on,
    // within the patience, and the duplicate closed after it.
    void letGo(quint64 channel);

    class Thread;

private:
    QString m_label;
    std::chrono::milliseconds m_patience;
    quint64 m_lastChannel = 0;
    // Started with the first channel: most proxies never pass a large piece.
    std::unique_ptr<Thread> m_thread;
};

} // namespace Platform::Linux
