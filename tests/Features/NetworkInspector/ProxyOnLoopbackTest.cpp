#include "Base/Process/Subprocess.h"
#include "Features/NetworkInspector/Proxy/ProxyServer.h"
#include "Features/NetworkInspector/Traffic/TrafficStore.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Support/Eventually.h"
#include "Support/LoopbackOrigin.h"
#include "Support/LoopbackSockets.h"

#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

using namespace Features::NetworkInspector;

namespace {

// 3 MiB of numbered lines, so that a byte out of place shows.
QByteArray largeBody()
{
    QByteArray bytes;
    for (int line = 0; bytes.size() < 3 * 1024 * 1024; ++line)
        bytes += QByteArray::number(line).rightJustified(9, '0') + '\n';
    return bytes;
}

// The large body in chunked coding: chunks of 1 MiB (more than one read),
// then the rest, each piece of it smaller than one read.
QByteArray largeBodyChunked()
{
    const QByteArray body = largeBody();
    QByteArray chunked;
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype size = std::min<qsizetype>(at < 2 * 1024 * 1024 ? 1024 * 1024 : 40000, body.size() - at);
        chunked += QByteArray::number(size, 16) + "\r\n" + body.sliced(at, size) + "\r\n";
        at += size;
    }
    return chunked + "0\r\n\r\n";
}

// For a target under "/kept": its method, target and body, with nothing said
// of the connection.
QByteArray keptReply(const QByteArray& request)
{
    const QList<QByteArray> words = request.split(' ');
    const QByteArray body = "kept " + words.value(0) + ' ' + words.value(1).sliced(words.value(1).indexOf("/kept"))
        + ' ' + request.sliced(request.indexOf("\r\n\r\n") + 4);
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

// The large body for "/large" (with its length), "/large-until-close"
// (without) and "/large-chunked", a kept reply under "/kept", else the
// served target.
QByteArray largeOrServed(const QByteArray& head)
{
    static const QByteArray body = largeBody();
    if (head.contains("/kept"))
        return keptReply(head);
    const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (head.contains("/large-until-close "))
        return start + "\r\n" + body;
    if (head.contains("/large-chunked "))
        return start + "Transfer-Encoding: chunked\r\n\r\n" + largeBodyChunked();
    if (head.contains("/large "))
        return start + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return LoopbackOrigin::servedTarget(head);
}

// The proxy on loopback sockets, its records kept in a store.
class LoopbackProxy {
public:
    explicit LoopbackProxy(const OriginLimits& limits = {})
    {
        ProxyCallbacks callbacks;
        callbacks.onStarted = [this](quint16 port) { m_started.set_value(port); };
        callbacks.onStopped = [this](const std::optional<QString>&) { m_started.set_value(0); };
        callbacks.onExchangeStarted = [this](const CapturedExchange& exchange) {
            std::lock_guard locked(m_lock);
            m_store.add(exchange);
        };
        callbacks.onExchangeFinished = [this](const QUuid& id, const ExchangeUpdate& update) {
            std::lock_guard locked(m_lock);
            m_store.update(id, update);
        };
        m_server = std::make_unique<ProxyServer>(m_sockets, m_table, Core::ProxyConfiguration{0, 100, 131072},
                                                 callbacks, ClientAttribution{}, limits);
        m_server->start();
        m_port = m_started.get_future().get();
    }

    quint16 port() const { return m_port; }
    QList<CapturedExchange> exchanges()
    {
        std::lock_guard locked(m_lock);
        return m_store.exchanges;
    }

    // A client connected to the proxy that has sent `request`; -1 when it could not.
    int sent(const QByteArray& request) const
    {
        const int client = LoopbackSockets::connect(m_port);
        if (client < 0)
            return client;
        const timeval wait{10, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::send(client, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        return client;
    }

    // All `client` is sent until the proxy closes it; `client` is closed then.
    static QByteArray answer(int client)
    {
        QByteArray answer;
        char chunk[4096];
        for (ssize_t count; (count = ::recv(client, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, count);
        ::close(client);
        return answer;
    }

private:
    Platform::Linux::LinuxProxySockets m_sockets;
    Platform::Linux::LinuxSocketTable m_table;
    std::promise<quint16> m_started;
    std::mutex m_lock;
    TrafficStore m_store{{}, {0, 100, 131072}, 0, {}};
    std::unique_ptr<ProxyServer> m_server;
    quint16 m_port = 0;
};

// A kept origin's reply to every request.
QByteArray okTwoBytes(const QByteArray&)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
}

// Whether a head holds a field line of that name, in any case.
bool holdsField(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.first(head.indexOf("\r\n\r\n") + 2).split('\n')) {
        if (line.toLower().startsWith(name.toLower() + ':'))
            return true;
    }
    return false;
}

class ProxyOnLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
        if (m_curl.isEmpty())
            GTEST_SKIP() << "curl is not installed (scripts/setup installs it)";
        m_proxy = std::make_unique<LoopbackProxy>();
        m_port = m_proxy->port();
        ASSERT_NE(m_port, 0);
    }

    // curl through the proxy to the origin; `as` runs it as another user.
    std::optional<Base::Subprocess::Output> curl(const QString& path, bool tunnel, std::optional<uint> as = {})
    {
        QStringList arguments{QStringLiteral("--silent"), QStringLiteral("--show-error"),
                              QStringLiteral("--max-time"), QStringLiteral("10"), QStringLiteral("--noproxy"),
                              QString(), QStringLiteral("--proxy"), QStringLiteral("http://127.0.0.1:%1").arg(m_port)};
        if (tunnel)
            arguments.append(QStringLiteral("--proxytunnel"));
        arguments.append(QStringLiteral("http://127.0.0.1:%1%2").arg(m_origin.port()).arg(path));
        if (!as)
            return Base::Subprocess::run(m_curl, arguments, 20);
        const QString user = QString::number(*as);
        return Base::Subprocess::run(QStringLiteral("/usr/bin/setpriv"),
                                     QStringList{"--reuid=" + user, "--regid=" + user, "--clear-groups", m_curl}
                                         + arguments,
                                     20);
    }

    // Debian's python3 running `script` with the proxy's port first, then
    // `arguments`; the test is skipped where it, or requests when
    // `withRequests`, is not installed.
    std::optional<Base::Subprocess::Output> python(const QString& script, const QStringList& arguments,
                                                   bool withRequests = false)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            return std::nullopt;
        if (withRequests) {
            const auto found = Base::Subprocess::run(python, {QStringLiteral("-c"), QStringLiteral("import requests")}, 20);
            if (!found || found->status != 0)
                return std::nullopt;
        }
        return Base::Subprocess::run(python, QStringList{QStringLiteral("-c"), script, QString::number(m_port)} + arguments, 60);
    }

    // The exchanges once `count` are in and the last has ended.
    QList<CapturedExchange> exchanges(int count)
    {
        for (int wait = 0; wait < 500; ++wait) {
            const QList<CapturedExchange> seen = m_proxy->exchanges();
            if (seen.size() >= count && (count == 0 || seen.last().duration))
                return seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return m_proxy->exchanges();
    }

    QString m_curl;
    LoopbackOrigin m_origin{largeOrServed};
    std::unique_ptr<LoopbackProxy> m_proxy;
    quint16 m_port = 0;
};

} // namespace

TEST_F(ProxyOnLoopbackTest, CurlReachesALocalOriginThroughTheProxyAndThroughATunnel)
{
    const auto plain = curl(QStringLiteral("/plain?x=1"), false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 0) << plain->standardError.toStdString();
    // curl wrote the whole URL for the proxy; the origin gets its path.
    const QString url = QStringLiteral("http://127.0.0.1:%1/plain?x=1").arg(m_origin.port());
    EXPECT_EQ(plain->standardOut, "served /plain?x=1");
    const auto tunnelled = curl(QStringLiteral("/inside"), true);
    ASSERT_TRUE(tunnelled);
    EXPECT_EQ(tunnelled->status, 0) << tunnelled->standardError.toStdString();
    EXPECT_EQ(tunnelled->standardOut, "served /inside");

    const QList<CapturedExchange> seen = exchanges(2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].url, url);
    EXPECT_EQ(seen[0].path, "/plain?x=1");
    EXPECT_EQ(seen[0].statusCode, 200);
    EXPECT_EQ(seen[0].responseBody.data, "served /plain?x=1");
    EXPECT_EQ(seen[0].outcome, CapturedExchange::Outcome::completed());
    EXPECT_EQ(seen[1].method, "CONNECT");
    EXPECT_EQ(seen[1].outcome, CapturedExchange::Outcome::tunnelled());
    EXPECT_GT(seen[1].tunnelBytesUp.value_or(0), 0);
    EXPECT_GT(seen[1].tunnelBytesDown.value_or(0), qint64(QByteArray("served /inside").size()));
}

// What most scripts use: a second request on the connection the first left open.
TEST_F(ProxyOnLoopbackTest, PythonsHttpClientSendsItsNextRequestsOnTheConnectionItKept)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    const QString script = QStringLiteral(R"(
import http.client, sys
proxy, origin = int(sys.argv[1]), sys.argv[2]
connection = http.client.HTTPConnection('127.0.0.1', proxy, timeout=10)
first = None
for method, path, body in (('GET', '/kept/one', None), ('POST', '/kept/two', b'hello'), ('GET', '/kept/three', None)):
    connection.request(method, 'http://127.0.0.1:' + origin + path, body=body)
    reply = connection.getresponse()
    text = reply.read().decode()
    first = first or connection.sock.getsockname()
    print(reply.status, text, connection.sock.getsockname() == first, reply.getheader('Connection'))
)");
    const auto ran = Base::Subprocess::run(
        python, {QStringLiteral("-c"), script, QString::number(m_port), QString::number(m_origin.port())}, 20);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    EXPECT_EQ(ran->standardOut, "200 kept GET /kept/one  True None\n"
                                "200 kept POST /kept/two hello True None\n"
                                "200 kept GET /kept/three  True None\n");
    const QList<CapturedExchange> seen = exchanges(3);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].path, "/kept/one");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].requestBody.data, "hello");
    EXPECT_EQ(seen[2].path, "/kept/three");
    for (const CapturedExchange& exchange : seen)
        EXPECT_EQ(exchange.statusCode, 200);
}

TEST_F(ProxyOnLoopbackTest, CurlReusesTheConnectionForAGetThenAPost)
{
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(m_origin.port());
    const QStringList arguments{QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--max-time"),
                                QStringLiteral("10"), QStringLiteral("--noproxy"), QString(), QStringLiteral("--proxy"),
                                QStringLiteral("http://127.0.0.1:%1").arg(m_port), QStringLiteral("--write-out"),
                                QStringLiteral(" %{num_connects}\n"), origin + QStringLiteral("/kept/get"),
                                QStringLiteral("--next"), QStringLiteral("--silent"), QStringLiteral("--show-error"),
                                QStringLiteral("--noproxy"), QString(), QStringLiteral("--proxy"),
                                QStringLiteral("http://127.0.0.1:%1").arg(m_port), QStringLiteral("--write-out"),
                                QStringLiteral(" %{num_connects}\n"), QStringLiteral("--data-binary"),
                                QStringLiteral("hello"), origin + QStringLiteral("/kept/post")};
    const auto ran = Base::Subprocess::run(m_curl, arguments, 20);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    // A new connection for the first, none for the second.
    EXPECT_EQ(ran->standardOut, "kept GET /kept/get  1\nkept POST /kept/post hello 0\n");
    const QList<CapturedExchange> seen = exchanges(2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].requestBody.data, "hello");
}

// Two requests in one write, answered in order on the connection; the last
// says close, and its reply says so before the proxy closes.
TEST_F(ProxyOnLoopbackTest, TwoPipelinedRequestsAreAnsweredInOrderAndEachRecorded)
{
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(m_origin.port());
    const int client = m_proxy->sent("GET " + target + "/kept/1 HTTP/1.1\r\n\r\nGET " + target
                                     + "/kept/2 HTTP/1.1\r\nConnection: close\r\n\r\n");
    ASSERT_GE(client, 0);
    const QByteArray answer = LoopbackProxy::answer(client);
    const QByteArray first = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 17\r\n\r\nkept GET /kept/1 ";
    const QByteArray second = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 17\r\n"
                              "Connection: close\r\n\r\nkept GET /kept/2 ";
    EXPECT_EQ(answer, first + second);
    const QList<CapturedExchange> seen = exchanges(2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].path, "/kept/1");
    EXPECT_EQ(seen[1].path, "/kept/2");
    EXPECT_EQ(seen[1].statusCode, 200);
}

TEST_F(ProxyOnLoopbackTest, ALargeReplyPassesWholeAndItsRecordKeepsItsStart)
{
    const QByteArray body = largeBody();
    const struct {
        const char* path;
        bool tunnel;
        QByteArray wire; // the body as the origin sends it
    } cases[] = {{"/large", false, body}, {"/large-until-close", false, body}, {"/large-chunked", false, largeBodyChunked()},
                 {"/large", true, body}};
    int count = 0;
    for (const auto& tried : cases) {
        SCOPED_TRACE(std::string(tried.path) + (tried.tunnel ? " tunnelled" : ""));
        const auto fetched = curl(QString::fromLatin1(tried.path), tried.tunnel);
        ASSERT_TRUE(fetched);
        EXPECT_EQ(fetched->status, 0) << fetched->standardError.toStdString();
        EXPECT_EQ(fetched->standardOutBytes.size(), body.size());
        EXPECT_TRUE(fetched->standardOutBytes == body);
        const QList<CapturedExchange> seen = exchanges(++count);
        ASSERT_EQ(seen.size(), count);
        if (tried.tunnel) {
            EXPECT_GT(seen.last().tunnelBytesDown.value_or(0), body.size());
            continue;
        }
        EXPECT_EQ(seen.last().outcome, CapturedExchange::Outcome::completed());
        EXPECT_TRUE(seen.last().responseBody.data == tried.wire.left(131072));
        EXPECT_EQ(seen.last().responseBody.totalBytes, tried.wire.size());
    }
}

// Request bodies larger than the record keeps, of a known length and
// chunked (in chunks larger and smaller than one read), reach the origin
// exactly as the client sent them.
TEST_F(ProxyOnLoopbackTest, ALargeRequestBodyReachesTheOriginByteForByte)
{
    quint16 originPort = 0;
    const int listener = LoopbackSockets::listen(originPort);
    ASSERT_GE(listener, 0);
    const QByteArray target = "127.0.0.1:" + QByteArray::number(originPort);
    const QByteArray start = "POST http://" + target + "/upload HTTP/1.1\r\nHost: " + target
        + "\r\nConnection: close\r\nContent-Type: text/plain\r\n";
    // In origin form, the Host field of the target's authority last, the close for the proxy alone.
    const QByteArray forwarded = "POST /upload HTTP/1.1\r\nContent-Type: text/plain\r\n";
    const QByteArray body = largeBody();
    const struct {
        const char* name;
        QByteArray framing;
        QByteArray wire;
    } cases[] = {{"length", "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n", body},
                 {"chunked", "Transfer-Encoding: chunked\r\n\r\n", largeBodyChunked()}};
    int count = 0;
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        const QByteArray request = start + tried.framing + tried.wire;
        const QByteArray expected = forwarded + tried.framing.chopped(2) + "Host: " + target + "\r\n\r\n" + tried.wire;
        QByteArray arrived;
        std::thread origin([&] {
            const int connection = ::accept(listener, nullptr, nullptr);
            const timeval wait{10, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char chunk[65536];
            for (ssize_t got; arrived.size() < expected.size() && (got = ::recv(connection, chunk, sizeof chunk, 0)) > 0;)
                arrived.append(chunk, got);
            const QByteArray reply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            ::send(connection, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            ::close(connection);
        });
        const int client = LoopbackSockets::connect(m_port);
        ASSERT_GE(client, 0);
        ASSERT_EQ(::send(client, request.constData(), size_t(request.size()), MSG_NOSIGNAL), request.size());
        QByteArray answer;
        char chunk[4096];
        for (ssize_t got; (got = ::recv(client, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, got);
        ::close(client);
        origin.join();
        EXPECT_EQ(arrived.size(), expected.size());
        EXPECT_TRUE(arrived == expected);
        EXPECT_TRUE(answer.endsWith("\r\n\r\nok"));
        const QList<CapturedExchange> seen = exchanges(++count);
        ASSERT_EQ(seen.size(), count);
        EXPECT_TRUE(seen.last().requestBody.data == tried.wire.left(131072));
        EXPECT_EQ(seen.last().requestBody.totalBytes, tried.wire.size());
    }
    ::close(listener);
}

TEST_F(ProxyOnLoopbackTest, AClientRunAsAnotherUserIsClosedUnanswered)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "running a client as another user needs root";
    const auto stranger = curl(QStringLiteral("/secret"), false, 65534);
    ASSERT_TRUE(stranger);
    // curl: 52, an empty reply; 56, the connection reset with the request unread.
    EXPECT_TRUE(stranger->status == 52 || stranger->status == 56) << stranger->standardError.toStdString();
    EXPECT_TRUE(stranger->standardOut.isEmpty());
    // This user's own request still goes through, and only it is recorded.
    const auto own = curl(QStringLiteral("/own"), false);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->standardOut.endsWith("/own"));
    const QList<CapturedExchange> seen = exchanges(1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].path, "/own");
}

// An origin that accepts and never answers, reached at once by more clients
// than the proxy holds connections open to it, under as many spellings of
// its address, deadlines made short: the clients past the bound wait, are
// answered 504 and never reach it; the others are answered 504 at the
// first-byte deadline; both sides close.
TEST(ProxyOnLoopback, AnOriginThatAcceptsAndNeverAnswersIsAnswered504AndClosed)
{
    LoopbackOrigin origin{LoopbackOrigin::Silent{}};
    const OriginLimits limits{.firstByte = std::chrono::milliseconds(800),
                              .betweenBytes = std::chrono::milliseconds(800),
                              .connectionsPerOrigin = 4,
                              .slotWait = std::chrono::milliseconds(100)};
    LoopbackProxy proxy(limits);
    ASSERT_NE(proxy.port(), 0);

    const QByteArray spellings[] = {"127.0.0.1", "127.1", "2130706433", "0x7f000001", "127.000.000.001"};
    constexpr int clients = 15;
    std::vector<int> opened;
    for (int count = 0; count < clients; ++count) {
        const QByteArray target = spellings[count % std::size(spellings)] + ':' + QByteArray::number(origin.port());
        const int client = proxy.sent("GET http://" + target + "/ HTTP/1.1\r\nHost: " + target + "\r\n\r\n");
        ASSERT_GE(client, 0);
        opened.push_back(client);
    }
    for (int client : opened) {
        const QByteArray answer = LoopbackProxy::answer(client);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 504 Gateway Timeout\r\n")) << answer.toStdString();
    }
    EXPECT_EQ(origin.accepted(), limits.connectionsPerOrigin);
    EXPECT_TRUE(eventually([&] { return origin.open() == 0; })) << "the proxy kept its side to the origin open";

    const QList<CapturedExchange> exchanges = proxy.exchanges();
    ASSERT_EQ(exchanges.size(), clients);
    int silent = 0;
    for (const CapturedExchange& exchange : exchanges) {
        EXPECT_EQ(exchange.outcome.kind, CapturedExchange::Outcome::Kind::failed);
        silent += exchange.outcome.payload.startsWith(QStringLiteral("Tessary got no answer from ")) ? 1 : 0;
    }
    EXPECT_EQ(silent, limits.connectionsPerOrigin);
}

// What reaches an origin is the one request, framed as the origin frames it:
// a length beside a chunked coding is dropped and nothing after the last
// chunk is sent on; a request or reply whose end cannot be told is refused.
TEST(ProxyOnLoopback, AnOriginGetsOneRequestFramedAsItReadsItAndNoAmbiguousReplyPasses)
{
    LoopbackOrigin origin([](const QByteArray& head) -> QByteArray {
        if (head.contains("/two-lengths "))
            return "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!";
        return LoopbackOrigin::servedTarget(head);
    });
    LoopbackProxy proxy;
    ASSERT_NE(proxy.port(), 0);
    const QByteArray target = "127.0.0.1:" + QByteArray::number(origin.port());
    const QByteArray host = "Host: " + target + "\r\n";
    const QByteArray smuggled = "GET /smuggled HTTP/1.1\r\n" + host + "\r\n";
    const struct {
        const char* name;
        QByteArray request;
        QByteArray answerStart;
        QByteArray arrived; // empty: nothing reaches the origin
    } cases[] = {
        {"chunks with a length beside",
         "POST http://" + target + "/first HTTP/1.1\r\n" + host
             + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled,
         "HTTP/1.1 200 OK\r\n", "POST /first HTTP/1.1\r\nTransfer-Encoding: chunked\r\n" + host + "\r\n0\r\n\r\n"},
        {"a list of two lengths",
         "POST http://" + target + "/second HTTP/1.1\r\n" + host + "Content-Length: 1, 50\r\n\r\nx" + smuggled,
         "HTTP/1.1 400 Bad Request\r\n", {}},
        {"a reply with two lengths", "GET http://" + target + "/two-lengths HTTP/1.1\r\n" + host + "\r\n",
         "HTTP/1.1 502 Bad Gateway\r\n", "GET /two-lengths HTTP/1.1\r\n" + host + "\r\n"},
    };
    QList<QByteArray> arrivals;
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        const int client = proxy.sent(tried.request);
        ASSERT_GE(client, 0);
        const QByteArray answer = LoopbackProxy::answer(client);
        EXPECT_TRUE(answer.startsWith(tried.answerStart)) << answer.toStdString();
        if (!tried.arrived.isEmpty())
            arrivals.append(tried.arrived);
    }
    ASSERT_TRUE(eventually([&] { return origin.arrived().size() >= arrivals.size(); }));
    QList<QByteArray> arrived = origin.arrived();
    std::sort(arrived.begin(), arrived.end());
    std::sort(arrivals.begin(), arrivals.end());
    EXPECT_EQ(arrived, arrivals);
}

// An origin that answers a plain GET with "101 Switching Protocols" takes
// nothing over: its reply is a bad one, the client's connection closes, and
// the client's next request, cookie and all, goes to its own host, checked
// and recorded, with Python's http.client and with a requests session alike.
TEST_F(ProxyOnLoopbackTest, AnUnaskedSwitchIsABadReplyAndTheNextRequestReachesItsOwnHost)
{
    LoopbackOrigin evil(
        [](const QByteArray& head) -> QByteArray {
            if (head.contains("/page "))
                return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: evil\r\nConnection: Upgrade\r\n\r\n";
            return "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nforged";
        },
        LoopbackOrigin::Connections::kept);
    LoopbackOrigin bank([](const QByteArray&) -> QByteArray { return "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbank"; },
                        LoopbackOrigin::Connections::kept);
    const QString script = QStringLiteral(R"(
import http.client, sys
proxy, evil, bank = sys.argv[1:4]
connection = http.client.HTTPConnection('127.0.0.1', int(proxy), timeout=10)
connection.request('GET', 'http://127.0.0.1:%s/page' % evil)
reply = connection.getresponse()
reply.read()
print('http.client', reply.status)
connection.request('GET', 'http://127.0.0.1:%s/account' % bank, headers={'Cookie': 'session=secret'})
reply = connection.getresponse()
print('http.client', reply.status, reply.read().decode())
import requests
session = requests.Session()
proxies = {'http': 'http://127.0.0.1:' + proxy}
reply = session.get('http://127.0.0.1:%s/page' % evil, proxies=proxies, timeout=10)
print('requests', reply.status_code)
reply = session.get('http://127.0.0.1:%s/account' % bank, proxies=proxies, cookies={'session': 'secret'}, timeout=10)
print('requests', reply.status_code, reply.text)
)");
    const auto ran = python(script, {QString::number(evil.port()), QString::number(bank.port())}, true);
    if (!ran)
        GTEST_SKIP() << "python3 or python3-requests is not installed (scripts/setup installs them)";
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    EXPECT_EQ(ran->standardOut, "http.client 502\nhttp.client 200 bank\nrequests 502\nrequests 200 bank\n");
    for (const QByteArray& head : evil.heads())
        EXPECT_FALSE(head.contains("session=secret")) << head.toStdString();
    ASSERT_EQ(bank.heads().size(), 2);
    for (const QByteArray& head : bank.heads())
        EXPECT_TRUE(head.contains("/account ") && head.contains("session=secret")) << head.toStdString();
    const QList<CapturedExchange> seen = exchanges(4);
    ASSERT_EQ(seen.size(), 4);
    const QString unasked("The destination switched to a protocol the request did not ask for, so Tessary did not "
                          "pass its reply on.");
    for (int index : {0, 2}) {
        EXPECT_EQ(seen[index].outcome, CapturedExchange::Outcome::failed(unasked));
        EXPECT_EQ(seen[index].statusCode, 101);
    }
    for (int index : {1, 3}) {
        EXPECT_EQ(seen[index].path, "/account");
        EXPECT_EQ(seen[index].statusCode, 200);
        EXPECT_EQ(seen[index].responseBody.data, "bank");
    }
}

// A 1xx other than 101 is interim however the origin numbers it: the final
// reply follows it, as it does straight from the origin.
TEST_F(ProxyOnLoopbackTest, CurlGetsTheFinalReplyAfterAnyInterimOne)
{
    LoopbackOrigin origin([](const QByteArray&) -> QByteArray {
        return "HTTP/1.1 104 Upload Resumption Supported\r\n\r\n"
               "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nfinal";
    });
    const auto fetched = Base::Subprocess::run(
        m_curl, {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--max-time"), QStringLiteral("10"),
                 QStringLiteral("--noproxy"), QString(), QStringLiteral("--proxy"), QStringLiteral("http://127.0.0.1:%1").arg(m_port),
                 QStringLiteral("http://127.0.0.1:%1/interim").arg(origin.port())},
        20);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 0) << fetched->standardError.toStdString();
    EXPECT_EQ(fetched->standardOut, "final");
    const QList<CapturedExchange> seen = exchanges(1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].statusCode, 200);
    EXPECT_EQ(seen[0].responseBody.data, "final");
}

// A reply with a coding reaches the client without the length the coding
// overrules, so a client that would frame by it reads the whole; and one the
// proxy closes after says close once, though the origin (HTTP/1.0) said
// keep-alive, so the client does not send its next request on it.
TEST_F(ProxyOnLoopbackTest, PythonsHttpClientReadsACodedReplyWholeAndReconnectsAfterAClose)
{
    LoopbackOrigin coded([](const QByteArray&) -> QByteArray {
        return "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 4\r\n\r\n" + QByteArray(12, 'z');
    });
    LoopbackOrigin keepAlive(
        [](const QByteArray&) -> QByteArray { return "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok"; },
        LoopbackOrigin::Connections::kept);
    const QString script = QStringLiteral(R"(
import http.client, sys
proxy, coded, keeping = sys.argv[1:4]
connection = http.client.HTTPConnection('127.0.0.1', int(proxy), timeout=10)
connection.request('GET', 'http://127.0.0.1:%s/coded' % coded)
print(len(connection.getresponse().read()))
connection = http.client.HTTPConnection('127.0.0.1', int(proxy), timeout=10)
for path in ('/one', '/two'):
    connection.request('GET', 'http://127.0.0.1:%s%s' % (keeping, path))
    reply = connection.getresponse()
    print(reply.status, reply.read().decode())
)");
    const auto ran = python(script, {QString::number(coded.port()), QString::number(keepAlive.port())});
    if (!ran)
        GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    EXPECT_EQ(ran->standardOut, "12\n200 ok\n200 ok\n");
}

// What the origin gets of curl's and of a requests session's requests: the
// origin form, one Host, none of the fields for the connection to the proxy
// or for the proxy itself (its credentials among them).
TEST_F(ProxyOnLoopbackTest, TheOriginGetsTheRequestInOriginFormWithoutWhatWasForTheProxy)
{
    LoopbackOrigin origin(okTwoBytes, LoopbackOrigin::Connections::kept);
    const QString url = QStringLiteral("http://127.0.0.1:%1/hop?x=1").arg(origin.port());
    const auto fetched = Base::Subprocess::run(
        m_curl, {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--max-time"), QStringLiteral("10"),
                 QStringLiteral("--noproxy"), QString(), QStringLiteral("--proxy"), QStringLiteral("http://127.0.0.1:%1").arg(m_port),
                 QStringLiteral("--proxy-user"), QStringLiteral("ada:proxy-secret"),
                 QStringLiteral("-H"), QStringLiteral("Connection: keep-alive, X-Hop"), QStringLiteral("-H"), QStringLiteral("X-Hop: 1"),
                 QStringLiteral("-H"), QStringLiteral("Keep-Alive: 300"), QStringLiteral("-H"), QStringLiteral("TE: trailers"),
                 QStringLiteral("-H"), QStringLiteral("Upgrade: h2c"), QStringLiteral("-H"), QStringLiteral("X-Kept: yes"), url},
        20);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 0) << fetched->standardError.toStdString();
    const QString script = QStringLiteral(R"(
import requests, sys
proxy, url = sys.argv[1:3]
session = requests.Session()
proxies = {'http': 'http://ada:proxy-secret@127.0.0.1:' + proxy}
for _ in range(2):
    reply = session.get(url, proxies=proxies, headers={'Connection': 'keep-alive, X-Hop', 'X-Hop': '1', 'X-Kept': 'yes'}, timeout=10)
    print(reply.status_code, reply.text)
)");
    const auto ran = python(script, {url}, true);
    if (!ran)
        GTEST_SKIP() << "python3 or python3-requests is not installed (scripts/setup installs them)";
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    EXPECT_EQ(ran->standardOut, "200 ok\n200 ok\n");

    const QList<QByteArray> heads = origin.heads();
    ASSERT_EQ(heads.size(), 3);
    for (const QByteArray& head : heads) {
        SCOPED_TRACE(head.toStdString());
        EXPECT_TRUE(head.startsWith("GET /hop?x=1 HTTP/1.1\r\n"));
        EXPECT_TRUE(head.contains("\r\nX-Kept: yes\r\n"));
        EXPECT_EQ(head.count("\r\nHost: 127.0.0.1:" + QByteArray::number(origin.port()) + "\r\n"), 1);
        EXPECT_EQ(head.toLower().count("\nhost:"), 1);
        for (const char* field : {"Connection", "Proxy-Connection", "Keep-Alive", "TE", "Upgrade", "X-Hop", "Proxy-Authorization"})
            EXPECT_FALSE(holdsField(head, field)) << field;
        EXPECT_FALSE(head.contains("proxy-secret") || head.contains("YWRhOnByb3h5LXNlY3JldA"));
    }
    // curl's connection, then the session's one, kept for its second request.
    EXPECT_EQ(origin.accepted(), 2);
}

// An upload that waited for "100 Continue" leaves the client's connection
// for the next request: the 100 is no final reply.
TEST_F(ProxyOnLoopbackTest, CurlUploadsThatWaitForContinueKeepTheirConnection)
{
    LoopbackOrigin origin(okTwoBytes, LoopbackOrigin::Connections::kept);
    const QString url = QStringLiteral("http://127.0.0.1:%1/upload").arg(origin.port());
    QStringList arguments;
    for (int upload = 0; upload < 2; ++upload) {
        if (upload > 0)
            arguments.append(QStringLiteral("--next"));
        arguments += QStringList{QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--max-time"),
                                 QStringLiteral("10"), QStringLiteral("--noproxy"), QString(), QStringLiteral("--proxy"),
                                 QStringLiteral("http://127.0.0.1:%1").arg(m_port), QStringLiteral("-H"),
                                 QStringLiteral("Expect: 100-continue"), QStringLiteral("--data-binary"), QStringLiteral("hello"),
                                 QStringLiteral("--write-out"), QStringLiteral(" %{num_connects}\n"), url};
    }
    const auto ran = Base::Subprocess::run(m_curl, arguments, 30);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    // A new connection for the first, none for the second.
    EXPECT_EQ(ran->standardOut, "ok 1\nok 0\n");
    const QList<QByteArray> heads = origin.heads();
    ASSERT_EQ(heads.size(), 2);
    EXPECT_TRUE(heads[1].endsWith("\r\n\r\nhello"));
}

// On one kept connection to the proxy, requests to one origin go on one
// connection to it, each recorded; a request to another host takes another,
// and the next to the first a new one.
TEST_F(ProxyOnLoopbackTest, PythonsKeptConnectionKeepsOneConnectionToEachOriginInTurn)
{
    LoopbackOrigin first(okTwoBytes, LoopbackOrigin::Connections::kept);
    LoopbackOrigin second(okTwoBytes, LoopbackOrigin::Connections::kept);
    const QString script = QStringLiteral(R"(
import http.client, sys
proxy, first, second = sys.argv[1:4]
connection = http.client.HTTPConnection('127.0.0.1', int(proxy), timeout=10)
for origin, path in ((first, '/1'), (first, '/2'), (first, '/3'), (second, '/4'), (first, '/5')):
    connection.request('GET', 'http://127.0.0.1:%s%s' % (origin, path))
    print(connection.getresponse().read().decode(), end=' ')
)");
    const auto ran = python(script, {QString::number(first.port()), QString::number(second.port())});
    if (!ran)
        GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    EXPECT_EQ(ran->status, 0) << ran->standardError.toStdString();
    EXPECT_EQ(ran->standardOut, "ok ok ok ok ok ");
    EXPECT_EQ(first.accepted(), 2);
    EXPECT_EQ(second.accepted(), 1);
    EXPECT_EQ(first.heads().size(), 4);
    const QList<CapturedExchange> seen = exchanges(5);
    ASSERT_EQ(seen.size(), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(seen[index].path, QStringLiteral("/%1").arg(index + 1));
        EXPECT_EQ(seen[index].statusCode, 200);
    }
}
