#include "Platform/Network/Proxy/EpollProxyLoop.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Proxy/ProxyListener.h"
#include "Platform/Network/Proxy/ProxyStream.h"
#include "Support/Eventually.h"
#include "Support/LoopbackSockets.h"

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <future>

using Platform::ProxyEventLoop;
using Platform::ProxyStream;

namespace {

// A blocking client socket on the test's thread.
class LoopbackClient {
public:
    explicit LoopbackClient(quint16 port)
        : m_socket(LoopbackSockets::connect(port))
    {
        m_connected = m_socket >= 0;
        const timeval wait{5, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~LoopbackClient() { ::close(m_socket); }

    bool connected() const { return m_connected; }
    int descriptor() const { return m_socket; }
    void send(const QByteArray& bytes) { ASSERT_EQ(::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size()); }
    void closeWrite() { ::shutdown(m_socket, SHUT_WR); }
    QByteArray readSome()
    {
        char chunk[4096];
        const ssize_t count = ::recv(m_socket, chunk, sizeof chunk, 0);
        return count > 0 ? QByteArray(chunk, count) : QByteArray();
    }
    // Up to `count` bytes: fewer only if the other side ends or the wait runs out.
    QByteArray read(qsizetype count)
    {
        QByteArray all;
        while (all.size() < count) {
            const QByteArray some = readSome();
            if (some.isEmpty())
                break;
            all += some;
        }
        return all;
    }
    // Everything until the other side ends its sending.
    QByteArray readToEnd()
    {
        QByteArray all;
        char chunk[4096];
        for (ssize_t count; (count = ::recv(m_socket, chunk, sizeof chunk, 0)) > 0;)
            all.append(chunk, count);
        return all;
    }

private:
    int m_socket;
    bool m_connected = false;
};

// Runs `work` on the loop and waits for what it gives.
template <typename Result> Result onLoop(ProxyEventLoop& loop, std::function<Result()> work)
{
    std::promise<Result> promise;
    loop.post([&] { promise.set_value(work()); });
    return promise.get_future().get();
}

// An echo server on the loop: each accepted stream sends back what it reads,
// ending its sending when the peer ends. Holding, the bytes go back as held
// bytes, never shown to the server. Relaying, the first stream's held bytes
// go to the second instead, as a proxy passes a body on.
struct EchoServer {
    std::vector<std::unique_ptr<ProxyStream>> streams;
    std::unique_ptr<Platform::ProxyListener> listener;
    bool holding = false;
    // At the peer's end the stream is closed at once, as a finished
    // connection closes, rather than its sending ended.
    bool closeAtEnd = false;
    // Once this many bytes are held, the stream reads plainly instead, into
    // `read`, as a connection reads the next head after a body.
    qint64 readAfter = 0;
    std::promise<QByteArray> read;
    bool relaying = false;
    qint64 held = 0;
    // The first error a send of held bytes ended with; the relay stops there.
    std::atomic<int> sendError = 0;

    void echo(ProxyStream& stream)
    {
        if (holding) {
            relayHeld(stream, stream);
            return;
        }
        stream.receive([this, &stream](const ProxyStream::Read& read) {
            if (read.error != 0)
                return;
            if (read.isComplete) {
                stream.send({}, true, [](int) {});
                return;
            }
            stream.send(read.bytes, false, [this, &stream](int) { echo(stream); });
        });
    }

    // Listens on a free loopback port, echoing each stream; the port, or 0.
    quint16 listen(ProxyEventLoop& loop)
    {
        return onLoop<quint16>(loop, [&] {
            ProxyEventLoop::Listening listening = loop.listen(0, [this](std::unique_ptr<ProxyStream> stream) {
                streams.push_back(std::move(stream));
                if (!relaying)
                    echo(*streams.back());
                else if (streams.size() == 2)
                    relayHeld(*streams[0], *streams[1]);
            });
            listener = std::move(listening.listener);
            return listener ? listener->port() : 0;
        });
    }

    // Closes every stream and the listener; the bytes held meanwhile.
    qint64 stop(ProxyEventLoop& loop)
    {
        return onLoop<qint64>(loop, [&] {
            streams.clear();
            listener.reset();
            return held;
        });
    }

    void relayHeld(ProxyStream& from, ProxyStream& to)
    {
        const qint64 most = readAfter > 0 ? std::min(ProxyStream::largestHold, readAfter - held) : ProxyStream::largestHold;
        from.hold(most, [this, &from, &to](const ProxyStream::Held& held) {
            if (held.error != 0)
                return;
            if (held.isComplete) {
                if (closeAtEnd)
                    to.cancel();
                else
                    to.send({}, true, [](int) {});
                return;
            }
            this->held += held.count;
            to.sendHeld(from, held.count, [this, &from, &to](int error) {
                if (error != 0)
                    sendError = error;
                else if (readAfter > 0 && this->held >= readAfter)
                    from.receive([this](const ProxyStream::Read& read) { this->read.set_value(read.bytes.toByteArray()); });
                else
                    relayHeld(from, to);
            });
        });
    }
};

// The congestion control of this process's TCP socket from port `local` to
// port `remote` on 127.0.0.1, found among its descriptors; empty when none is.
std::string congestionControlBetween(quint16 local, quint16 remote)
{
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        sockaddr_in mine{}, theirs{};
        socklen_t mineLength = sizeof mine, theirsLength = sizeof theirs;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&mine), &mineLength) != 0
            || ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&theirs), &theirsLength) != 0
            || mine.sin_family != AF_INET || ntohs(mine.sin_port) != local || ntohs(theirs.sin_port) != remote)
            continue;
        char name[16] = {};
        socklen_t length = sizeof name;
        if (::getsockopt(descriptor, IPPROTO_TCP, TCP_CONGESTION, name, &length) == 0)
            return std::string(name, strnlen(name, length));
    }
    return {};
}

// Whether a socket of this user may ask for reno: the loop asks, and takes
// a refusal quietly where this machine allows it none.
bool renoAllowed()
{
    QFile allowed(QStringLiteral("/proc/sys/net/ipv4/tcp_allowed_congestion_control"));
    return !allowed.open(QIODevice::ReadOnly) || allowed.readAll().simplified().split(' ').contains("reno");
}

} // namespace

class EpollProxyLoopTest : public ::testing::Test {
protected:
    Platform::Linux::LinuxProxySockets sockets;
    std::unique_ptr<ProxyEventLoop> loop = sockets.makeLoop();

    // A server relaying the held bytes of its first stream to its second;
    // its port, or 0.
    quint16 listenRelaying(EchoServer& server)
    {
        server.holding = true;
        server.relaying = true;
        return server.listen(*loop);
    }

    bool accepted(EchoServer& server, size_t count)
    {
        return eventually([&] { return onLoop<bool>(*loop, [&] { return server.streams.size() == count; }); });
    }
};

// Held bytes wait in the kernel between the two sockets; a stream closed at
// once after its last send was reported done must still have delivered them.
TEST_F(EpollProxyLoopTest, AcceptsOnLoopbackAndRelaysLargeDataBothWays)
{
    QByteArray payload(16 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < payload.size(); ++at)
        payload[at] = char(at * 7 + at / 65521);
    const struct {
        const char* name;
        bool holding;
        bool closeAtEnd;
    } rows[] = {{"read", false, false}, {"held", true, false}, {"held, closed at the end", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EchoServer server;
        server.holding = row.holding;
        server.closeAtEnd = row.closeAtEnd;
        const quint16 port = server.listen(*loop);
        ASSERT_NE(port, 0);
        LoopbackClient client(port);
        ASSERT_TRUE(client.connected());
        std::thread writer([&] {
            client.send(payload);
            client.closeWrite();
        });
        const QByteArray echoed = client.readToEnd();
        writer.join();
        EXPECT_EQ(echoed.size(), payload.size());
        EXPECT_TRUE(echoed == payload);
        EXPECT_EQ(server.stop(*loop), row.holding ? payload.size() : 0);
    }
}

// A tail far short of a hold's most, come while the peer is not reading and
// with no end after it, must pass once the bytes before it have gone out.
TEST_F(EpollProxyLoopTest, AHeldTailShortOfAFullPieceStillPassesWhileThePeerWaits)
{
    QByteArray bulk(2 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < bulk.size(); ++at)
        bulk[at] = char(at * 5 + at / 9973);
    const QByteArray tail(1000, 't');
    EchoServer server;
    server.holding = true;
    const quint16 port = server.listen(*loop);
    ASSERT_NE(port, 0);
    LoopbackClient client(port);
    ASSERT_TRUE(client.connected());
    std::thread writer([&] {
        client.send(bulk);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.send(tail);
    });
    // Not reading yet, so that the echo's pieces wait to go out when the tail comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QByteArray expected = bulk + tail;
    const QByteArray echoed = client.read(expected.size());
    writer.join();
    EXPECT_EQ(echoed.size(), expected.size());
    EXPECT_TRUE(echoed == expected);
    server.stop(*loop);
}

// A plain read of the feeding stream follows its held bytes: a few bytes,
// come while the held ones still wait to go out to the other stream, are
// read once they have.
TEST_F(EpollProxyLoopTest, APlainReadAfterHeldBytesGetsAFewBytesComeWhileThePiecesWaited)
{
    const QByteArray bulk(2 * 1024 * 1024, 'b');
    EchoServer server;
    server.readAfter = bulk.size();
    std::future<QByteArray> read = server.read.get_future();
    const quint16 port = listenRelaying(server);
    ASSERT_NE(port, 0);
    LoopbackClient source(port);
    ASSERT_TRUE(source.connected());
    ASSERT_TRUE(accepted(server, 1));
    LoopbackClient sink(port);
    ASSERT_TRUE(sink.connected());
    std::thread writer([&] {
        source.send(bulk);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        source.send("next");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const qsizetype relayed = sink.read(bulk.size()).size();
    writer.join();
    EXPECT_EQ(relayed, bulk.size());
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(read.get(), "next");
    server.stop(*loop);
}

// Held bytes move into the other socket with splice(2), which raises SIGPIPE
// when that socket's peer has gone: the send must fail with the error and
// leave the process, and the loop, running.
TEST_F(EpollProxyLoopTest, HeldBytesSentToAPeerThatWentAwayFailTheSendAndNothingElse)
{
    EchoServer server;
    const quint16 port = listenRelaying(server);
    ASSERT_NE(port, 0);
    LoopbackClient source(port);
    ASSERT_TRUE(source.connected());
    ASSERT_TRUE(accepted(server, 1));
    {
        LoopbackClient sink(port);
        ASSERT_TRUE(sink.connected());
        ASSERT_TRUE(accepted(server, 2));
    }
    std::thread writer([&] {
        const QByteArray piece(256 * 1024, 'p');
        // Never blocking: the relay stops reading once its send has failed.
        for (int count = 0; count < 4000 && server.sendError == 0; ++count) {
            if (::send(source.descriptor(), piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_TRUE(eventually([&] { return server.sendError != 0; }));
    writer.join();
    EXPECT_TRUE(server.sendError == EPIPE || server.sendError == ECONNRESET) << server.sendError;
    EXPECT_EQ(onLoop<int>(*loop, [] { return 7; }), 7);
    server.stop(*loop);
}

TEST_F(EpollProxyLoopTest, ConnectsToTheAddressesInTurnAndFailsWithTheLastError)
{
    EchoServer server;
    const quint16 port = onLoop<quint16>(*loop, [&] {
        server.listener = loop->listen(0, [&](std::unique_ptr<ProxyStream> stream) {
                                  server.streams.push_back(std::move(stream));
                              }).listener;
        return server.listener->port();
    });
    const QByteArray six = Platform::SocketEndpoint::addressFrom(QStringLiteral("::1"));
    const QByteArray four = Platform::SocketEndpoint::addressFrom(QStringLiteral("127.0.0.1"));
    struct Outcome {
        ProxyStream::State state;
        int error;
        Platform::SocketEndpoint remote;
    };
    const auto attempt = [&](const QList<QByteArray>& addresses, quint16 to) {
        std::promise<Outcome> promise;
        std::unique_ptr<ProxyStream> stream;
        loop->post([&] {
            stream = loop->connect(addresses, to);
            stream->setStateHandler([&](ProxyStream::State state, int error) {
                promise.set_value({state, error, stream->remoteEndpoint()});
            });
        });
        const Outcome outcome = promise.get_future().get();
        onLoop<bool>(*loop, [&] {
            stream.reset();
            return true;
        });
        return outcome;
    };
    // The listener is on 127.0.0.1 only: ::1 refuses, the next address takes it.
    const Outcome second = attempt({six, four}, port);
    EXPECT_EQ(second.state, ProxyStream::State::ready);
    EXPECT_EQ(second.remote, (Platform::SocketEndpoint{four, port}));
    const Outcome refused = attempt({six}, port);
    EXPECT_EQ(refused.state, ProxyStream::State::failed);
    EXPECT_EQ(refused.error, ECONNREFUSED);
    server.stop(*loop);
}

TEST_F(EpollProxyLoopTest, APortInUseIsRefusedWithItsErrorAndReusedAtOnceWhenFreed)
{
    const std::pair<int, int> errors = onLoop<std::pair<int, int>>(*loop, [&] {
        ProxyEventLoop::Listening first = loop->listen(0, [](std::unique_ptr<ProxyStream>) {});
        const quint16 port = first.listener->port();
        const int taken = loop->listen(port, [](std::unique_ptr<ProxyStream>) {}).error;
        first.listener.reset();
        const int freed = loop->listen(port, [](std::unique_ptr<ProxyStream>) {}).error;
        return std::pair(taken, freed);
    });
    EXPECT_EQ(errors.first, EADDRINUSE);
    EXPECT_EQ(errors.second, 0);
}

TEST_F(EpollProxyLoopTest, CancellingEndsAPendingReadAndTheStateAndDroppingCallsNothing)
{
    struct Seen {
        int readError = 0;
        bool cancelled = false;
    };
    std::promise<Seen> promise;
    Seen seen;
    std::unique_ptr<Platform::ProxyListener> listener;
    std::vector<std::unique_ptr<ProxyStream>> accepted;
    const quint16 port = onLoop<quint16>(*loop, [&] {
        listener = loop->listen(0, [&](std::unique_ptr<ProxyStream> stream) {
                           stream->receive([&](const ProxyStream::Read& read) { seen.readError = read.error; });
                           stream->setStateHandler([&](ProxyStream::State state, int) {
                               seen.cancelled = state == ProxyStream::State::cancelled;
                               promise.set_value(seen);
                           });
                           stream->cancel();
                           // A dropped stream calls none of its handlers.
                           auto dropped = loop->connect({Platform::SocketEndpoint::addressFrom("127.0.0.1")}, 9);
                           dropped->setStateHandler([](ProxyStream::State, int) { ADD_FAILURE(); });
                           accepted.push_back(std::move(stream));
                       }).listener;
        return listener->port();
    });
    LoopbackClient client(port);
    const Seen result = promise.get_future().get();
    EXPECT_EQ(result.readError, ECANCELED);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(client.readToEnd().isEmpty());
}

TEST_F(EpollProxyLoopTest, WorkOffTheLoopComesBackToItAndTimersFireInOrder)
{
    std::promise<QStringList> promise;
    QStringList order;
    const std::thread::id loopThread = onLoop<std::thread::id>(*loop, [] { return std::this_thread::get_id(); });
    loop->post([&] {
        const quint64 cancelled = loop->after(std::chrono::milliseconds(1), [&] { order.append("cancelled"); });
        loop->cancelTimer(cancelled);
        loop->after(std::chrono::milliseconds(20), [&] {
            order.append("later");
            promise.set_value(order);
        });
        loop->after(std::chrono::milliseconds(5), [&] { order.append("sooner"); });
        loop->offLoop([&, loopThread]() -> ProxyEventLoop::Work {
            const bool away = std::this_thread::get_id() != loopThread;
            return [&, away, loopThread] {
                order.prepend(away && std::this_thread::get_id() == loopThread ? "looked up away" : "wrong thread");
            };
        });
    });
    EXPECT_EQ(promise.get_future().get(), (QStringList{"looked up away", "sooner", "later"}));
}

TEST_F(EpollProxyLoopTest, DroppingTheLoopWithOpenStreamsClosesThem)
{
    EchoServer server;
    const quint16 port = onLoop<quint16>(*loop, [&] {
        server.listener = loop->listen(0, [&](std::unique_ptr<ProxyStream> stream) {
                                  server.echo(*stream);
                                  server.streams.push_back(std::move(stream));
                              }).listener;
        return server.listener->port();
    });
    LoopbackClient client(port);
    client.send("ping");
    EXPECT_EQ(client.readSome(), "ping");
    loop.reset();
    EXPECT_EQ(client.readToEnd(), "");
    server.streams.clear();
    server.listener.reset();
}

TEST_F(EpollProxyLoopTest, ResolvesNamesInTheResolversOrder)
{
    EXPECT_TRUE(sockets.resolve(QStringLiteral("name.invalid")).isEmpty());
    EXPECT_EQ(sockets.resolve(QStringLiteral("127.0.0.1")),
              QList<QByteArray>{Platform::SocketEndpoint::addressFrom(QStringLiteral("127.0.0.1"))});
    EXPECT_FALSE(sockets.resolve(QStringLiteral("localhost")).isEmpty());
    // The C library reads a name to its first NUL: the rest would go unchecked.
    const QString withNul = QStringLiteral("localhost") + QChar(0) + QStringLiteral(".blocked.example");
    EXPECT_TRUE(sockets.resolve(withNul).isEmpty());
    EXPECT_TRUE(Platform::SocketEndpoint::addressFrom(QStringLiteral("127.0.0.1") + QChar(0) + QStringLiteral(".x")).isEmpty());
}

TEST_F(EpollProxyLoopTest, AListenerOutOfDescriptorsPausesAndTakesTheWaitingClientOnceSomeAreFree)
{
    std::atomic<int> accepted = 0;
    std::vector<std::unique_ptr<ProxyStream>> streams;
    std::unique_ptr<Platform::ProxyListener> listener;
    const quint16 port = onLoop<quint16>(*loop, [&] {
        listener = loop->listen(0, [&](std::unique_ptr<ProxyStream> stream) {
                           streams.push_back(std::move(stream));
                           ++accepted;
                       }).listener;
        return listener->port();
    });
    // The client's socket is made first: with no descriptor to spare, only
    // the listener's accept runs out.
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = rlim_t(::dup(0));
    ::close(int(none.rlim_cur));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connected = ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int whileOut = accepted;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(whileOut, 0);
    EXPECT_TRUE(eventually([&] { return accepted == 1; })) << "taken once the pause is over";
    ::close(client);
    onLoop<bool>(*loop, [&] {
        streams.clear();
        listener.reset();
        return true;
    });
}

// A pacing congestion control, which this machine may choose for every
// socket, costs the loop a timer per burst on streams that never leave it.
TEST_F(EpollProxyLoopTest, StreamsWithinThisMachineAskForACongestionControlThatDoesNotPace)
{
    if (!renoAllowed())
        GTEST_SKIP() << "this machine allows no socket to ask for reno";
    EchoServer server;
    const quint16 port = server.listen(*loop);
    ASSERT_NE(port, 0);
    LoopbackClient client(port);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(accepted(server, 1));
    EXPECT_EQ(congestionControlBetween(port, LoopbackSockets::localPort(client.descriptor())), "reno")
        << "the accepted stream";

    quint16 originPort = 0;
    const int origin = LoopbackSockets::listen(originPort);
    ASSERT_GE(origin, 0);
    std::unique_ptr<ProxyStream> upstream = onLoop<std::unique_ptr<ProxyStream>>(*loop, [&] {
        return loop->connect({Platform::SocketEndpoint::addressFrom(QStringLiteral("127.0.0.1"))}, originPort);
    });
    const int originSide = ::accept(origin, nullptr, nullptr);
    ASSERT_GE(originSide, 0);
    const quint16 upstreamPort = onLoop<quint16>(*loop, [&] { return upstream->localEndpoint().port; });
    EXPECT_EQ(congestionControlBetween(upstreamPort, originPort), "reno") << "the stream connected to 127.0.0.1";
    onLoop<bool>(*loop, [&] {
        upstream.reset();
        return true;
    });
    ::close(originSide);
    ::close(origin);
    server.stop(*loop);
}

// A read that took all there was is not followed by one tried for nothing,
// yet the bytes that come later are read, and so is the end that came with
// the last of them.
TEST_F(EpollProxyLoopTest, AfterAReadThatTookAllThereWasLaterBytesAndTheEndAreStillRead)
{
    std::unique_ptr<Platform::ProxyListener> listener;
    std::unique_ptr<ProxyStream> accepted;
    std::atomic<bool> arrived = false;
    const quint16 port = onLoop<quint16>(*loop, [&] {
        listener = loop->listen(0, [&](std::unique_ptr<ProxyStream> stream) {
                           accepted = std::move(stream);
                           arrived = true;
                       }).listener;
        return listener ? listener->port() : quint16(0);
    });
    ASSERT_NE(port, 0);
    LoopbackClient client(port);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(eventually([&] { return arrived.load(); }));
    struct Taken {
        QByteArray bytes;
        bool isComplete = false;
    };
    // The next read's outcome; none when it never comes.
    const auto readNext = [&]() -> std::optional<Taken> {
        auto taken = std::make_shared<std::promise<Taken>>();
        std::future<Taken> outcome = taken->get_future();
        loop->post([&, taken] {
            accepted->receive([taken](const ProxyStream::Read& read) {
                taken->set_value({read.bytes.toByteArray(), read.isComplete});
            });
        });
        if (!eventually([&] { return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }))
            return std::nullopt;
        return outcome.get();
    };
    client.send("one");
    const std::optional<Taken> one = readNext();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->bytes, "one");
    client.send("two");
    client.closeWrite();
    const std::optional<Taken> two = readNext();
    ASSERT_TRUE(two);
    EXPECT_EQ(two->bytes, "two");
    EXPECT_FALSE(two->isComplete);
    const std::optional<Taken> end = readNext();
    ASSERT_TRUE(end) << "the end that came with the last bytes is read";
    EXPECT_TRUE(end->isComplete);
    onLoop<bool>(*loop, [&] {
        accepted.reset();
        listener.reset();
        return true;
    });
}
