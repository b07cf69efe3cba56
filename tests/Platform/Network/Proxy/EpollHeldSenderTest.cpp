#include "Platform/Network/Proxy/EpollHeldSender.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

using Platform::Linux::EpollHeldSender;

namespace {

// More than a socket pair's buffers hold, so that the sender must wait for
// the peer.
constexpr qsizetype pieceSize = 4 * 1024 * 1024;
constexpr int pieceCount = 3;

QByteArray piece(int index)
{
    QByteArray bytes(pieceSize, Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size(); ++at)
        bytes[at] = char(at * 13 + index);
    return bytes;
}

// A connected pair: the sender's end non-blocking, as the loop's are.
struct SocketPair {
    SocketPair()
    {
        int ends[2];
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        ours = ends[0];
        peer = ends[1];
        ::fcntl(ours, F_SETFL, ::fcntl(ours, F_GETFL) | O_NONBLOCK);
    }
    ~SocketPair()
    {
        closeOurs();
        if (peer >= 0)
            ::close(peer);
    }
    void closeOurs()
    {
        if (ours >= 0)
            ::close(std::exchange(ours, -1));
    }
    QByteArray readToEnd() const
    {
        QByteArray all;
        char chunk[65536];
        for (ssize_t count; (count = ::recv(peer, chunk, sizeof chunk, 0)) > 0;)
            all.append(chunk, count);
        return all;
    }

    int ours = -1;
    int peer = -1;
};

// What comes back from the sender's thread.
struct Returns {
    std::mutex mutex;
    std::vector<std::pair<qsizetype, int>> pieces; // buffer size, errno
    std::promise<void> all;

    EpollHeldSender::Sent sent()
    {
        return [this](QByteArray buffer, int error) {
            std::lock_guard lock(mutex);
            pieces.emplace_back(buffer.size(), error);
            if (pieces.size() == pieceCount)
                all.set_value();
        };
    }
};

} // namespace

// The loop closes its socket as soon as it was told the bytes were sent;
// they still reach a peer that reads, in order and whole, and the socket ends
// after them. A peer that takes nothing loses them once the patience is out.
TEST(EpollHeldSender, APieceLetGoStillReachesAReadingPeerAndTimesOutOnOneThatNeverReads)
{
    for (const bool peerReads : {true, false}) {
        SCOPED_TRACE(peerReads ? "reading peer" : "peer that never reads");
        EpollHeldSender sender("test send", std::chrono::milliseconds(300));
        SocketPair pair;
        Returns returns;
        const quint64 channel = sender.open(pair.ours);
        ASSERT_NE(channel, 0u);
        QByteArray expected;
        for (int index = 0; index < pieceCount; ++index) {
            // The first piece is sent from an offset, as one the loop began.
            const qsizetype from = index == 0 ? 1000 : 0;
            expected += piece(index).sliced(from);
            sender.send(channel, piece(index), from, returns.sent());
        }
        pair.closeOurs();
        sender.letGo(channel);
        std::future<void> all = returns.all.get_future();
        if (peerReads) {
            EXPECT_EQ(pair.readToEnd(), expected);
            ASSERT_EQ(all.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        } else {
            ASSERT_EQ(all.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        }
        std::lock_guard lock(returns.mutex);
        for (const auto& [size, error] : returns.pieces) {
            EXPECT_EQ(size, pieceSize);
            EXPECT_EQ(error, peerReads ? 0 : ETIMEDOUT);
        }
    }
}

TEST(EpollHeldSender, APeerThatGoesAwayFailsEveryPieceStillWaiting)
{
    EpollHeldSender sender("test send");
    SocketPair pair;
    Returns returns;
    const quint64 channel = sender.open(pair.ours);
    ASSERT_NE(channel, 0u);
    for (int index = 0; index < pieceCount; ++index)
        sender.send(channel, piece(index), 0, returns.sent());
    ::close(std::exchange(pair.peer, -1));
    std::future<void> all = returns.all.get_future();
    ASSERT_EQ(all.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    std::lock_guard lock(returns.mutex);
    for (const auto& [size, error] : returns.pieces) {
        EXPECT_EQ(size, pieceSize);
        EXPECT_TRUE(error == EPIPE || error == ECONNRESET) << error;
    }
}
