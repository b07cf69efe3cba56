#include "Features/NetworkInspector/NetworkInspectorService.h"

#include "Base/Process/Subprocess.h"
#include "Features/NetworkInspector/Traffic/CaptureFile.h"
#include "Features/NetworkInspector/Proxy/InspectorSurroundings.h"
#include "Features/NetworkInspector/NetworkInspectorSettings.h"
#include "Features/NetworkInspector/Replay/RequestDraft.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Support/Eventually.h"
#include "Support/LoopbackOrigin.h"
#include "Support/LoopbackSockets.h"

#include <QFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Features::NetworkInspector;

namespace {

// The service on loopback sockets, the desktop's proxy a fake.
class NetworkInspectorServiceTest : public ::testing::Test, protected InspectorSurroundings {
protected:
    NetworkInspectorServiceTest() { desktop.settings = {{true, "proxy.lan", 3128, false}, {}, "manual"}; }

    // Started on a port the kernel chooses.
    bool startOnAnyPort(qint64 maximumExchanges = 100)
    {
        service.setConfiguration({0, maximumExchanges, 131072});
        service.start();
        return eventually([this] { return service.isRunning(); });
    }

    // curl through the proxy; nothing when curl is missing.
    std::optional<Base::Subprocess::Output> fetchThroughProxy(const QString& url)
    {
        const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
        if (curl.isEmpty())
            return std::nullopt;
        return Base::Subprocess::run(curl,
                                     {"--silent", "--max-time", "10", "--noproxy", "", "--proxy",
                                      QStringLiteral("http://%1").arg(service.address()), url},
                                     20);
    }

    bool pointsAt(quint16 port) const
    {
        return desktop.settings.web == Platform::DesktopProxy::Kind{true, SystemProxy::here, port, false};
    }

    Platform::Linux::LinuxProxySockets sockets;
    Platform::Linux::LinuxSocketTable table;
    NetworkInspectorService service{{sockets, table, {}, rules, systemProxy}};
};

CapturedExchange recorded(const QString& url, const QString& method = QStringLiteral("GET"))
{
    CapturedExchange exchange;
    exchange.id = QUuid::createUuid();
    exchange.startedAt = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    exchange.method = method;
    exchange.url = url;
    exchange.host = QStringLiteral("127.0.0.1");
    exchange.path = QStringLiteral("/");
    exchange.scheme = QStringLiteral("http");
    return exchange;
}

} // namespace

TEST_F(NetworkInspectorServiceTest, StartsOnceStopsAndSaysWhyItCouldNotListen)
{
    EXPECT_EQ(service.address(), "127.0.0.1:8888");
    ASSERT_TRUE(startOnAnyPort());
    EXPECT_EQ(rules.read(NetworkInspectorSettings::configuration).port, 0) << "saved";
    service.start();
    EXPECT_FALSE(service.isStarting()) << "a second start changes nothing";
    EXPECT_EQ(service.address(), QStringLiteral("127.0.0.1:%1").arg(*service.listeningPort()));

    service.setBlockRules({BlockRule{QUuid::createUuid(), QStringLiteral("example.com"), std::nullopt, true}});
    service.stop(false);
    EXPECT_TRUE(service.blockRules().isEmpty());
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(service.listeningPort(), std::nullopt);

    service.start();
    service.stop(false);
    QTest::qWait(100);
    EXPECT_FALSE(service.isRunning()) << "the stopped server's late report of listening is not believed";

    quint16 taken = 0;
    const int holder = LoopbackSockets::listen(taken);
    ASSERT_GE(holder, 0);
    service.setConfiguration({taken, 100, 131072});
    service.start();
    EXPECT_TRUE(service.isStarting());
    ASSERT_TRUE(eventually([this] { return !service.isStarting(); }));
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(service.lastError(), QStringLiteral("Port %1 is already in use. Choose another.").arg(taken));
    EXPECT_EQ(service.listeningPort(), std::nullopt);
    ::close(holder);
}

TEST_F(NetworkInspectorServiceTest, KeepsTheNewestWithinTheLimitAndNothingLiveWhileACaptureIsOpen)
{
    LoopbackOrigin origin;
    ASSERT_TRUE(startOnAnyPort(2));
    for (const char* path : {"/1", "/2", "/3"}) {
        if (!fetchThroughProxy(QStringLiteral("http://127.0.0.1:%1%2").arg(origin.port()).arg(path)))
            GTEST_SKIP() << "curl is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(eventually([this] {
        return service.store().totalCaptured == 3 && service.store().exchanges.last().statusCode;
    }));
    ASSERT_EQ(service.store().exchanges.size(), 2);
    EXPECT_EQ(service.store().exchanges[0].path, "/2");
    EXPECT_EQ(service.store().exchanges[1].responseBody.data, "served /3");

    const QString file = folder.filePath("one.json");
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(CaptureFile::encode({recorded("http://example.com/")}).value());
    saved.close();
    service.openCapture(file);
    ASSERT_TRUE(eventually([this] { return service.openedCapture().has_value(); }));
    service.setCapturing(true);
    fetchThroughProxy(QStringLiteral("http://127.0.0.1:%1/4").arg(origin.port()));
    QTest::qWait(200);
    ASSERT_EQ(service.store().exchanges.size(), 1) << "live traffic stays out of an opened capture";
    EXPECT_EQ(service.store().exchanges[0].url, "http://example.com/");
    service.clear();
    EXPECT_EQ(service.openedCapture(), std::nullopt);
    EXPECT_EQ(service.store().totalCaptured, 0);
}

TEST_F(NetworkInspectorServiceTest, PointsTheDesktopOnlyWhileRunningAndPutsItBackBeforeAStopReturns)
{
    const Platform::DesktopProxy::Reading before = desktop.settings;
    service.setSystemProxy(true);
    EXPECT_EQ(service.lastError(), "Start the proxy first, or this computer will point at nothing.");
    service.stop(true);
    EXPECT_TRUE(desktop.changes.isEmpty()) << "nothing was changed, so nothing was read or put back";

    ASSERT_TRUE(startOnAnyPort());
    const quint16 port = *service.listeningPort();
    service.setSystemProxy(true);
    ASSERT_TRUE(eventually([&] { return service.systemProxy().kind == SystemProxy::Pointing::Kind::here; }));
    EXPECT_TRUE(pointsAt(port));
    EXPECT_EQ(service.networkService(), "GNOME");
    EXPECT_EQ(service.lastError(), std::nullopt) << "a success clears the earlier sentence";

    service.stop(true);
    EXPECT_EQ(desktop.settings, before) << "back before stop returned";
    EXPECT_FALSE(systemProxy.hasUnrestoredChange());
}

TEST_F(NetworkInspectorServiceTest, ARestartPointsTheDesktopAtTheNewPort)
{
    ASSERT_TRUE(startOnAnyPort());
    const quint16 first = *service.listeningPort();
    service.setSystemProxy(true);
    ASSERT_TRUE(eventually([&] { return pointsAt(first); }));
    service.restart();
    ASSERT_TRUE(eventually([&] { return service.isRunning() && pointsAt(*service.listeningPort()); }));
    EXPECT_NE(*service.listeningPort(), first);
    EXPECT_EQ(systemProxy.saved()->webServer, "proxy.lan") << "the record from before the first change";

    service.stop(true);
    desktop.changes.clear();
    ASSERT_TRUE(startOnAnyPort());
    service.restart();
    ASSERT_TRUE(eventually([&] { return service.isRunning(); }));
    QTest::qWait(100);
    EXPECT_FALSE(desktop.changes.contains(QStringLiteral("point 127.0.0.1:%1").arg(*service.listeningPort())))
        << "nothing was pointed before, so nothing is now";
}

TEST_F(NetworkInspectorServiceTest, PutsBackOnRequestWhileStoppedAndAtTheLaunchAfterACrash)
{
    const Platform::DesktopProxy::Reading before = desktop.settings;
    ASSERT_EQ(systemProxy.apply(8888, "GNOME").kind, SystemProxy::ApplyOutcome::Kind::applied);
    service.setSystemProxy(false);
    ASSERT_TRUE(eventually([&] { return desktop.settings == before; }));

    ASSERT_EQ(systemProxy.apply(8888, "GNOME").kind, SystemProxy::ApplyOutcome::Kind::applied);
    service.restoreSystemProxyIfNeeded();
    ASSERT_TRUE(eventually([&] { return desktop.settings == before && !systemProxy.hasUnrestoredChange(); }));
}

TEST_F(NetworkInspectorServiceTest, ReplaysDirectlyWithoutHopByHopHeadersAndRecordsARedirectUnfollowed)
{
    LoopbackOrigin origin([](const QByteArray& head) -> QByteArray {
        if (head.startsWith("GET /moved "))
            return "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        return LoopbackOrigin::servedTarget(head);
    });
    CapturedExchange original = recorded(QStringLiteral("http://127.0.0.1:%1/moved").arg(origin.port()));
    original.requestHeaders = {{"HOST", "elsewhere.example"}, {"Content-Length", "0"}, {"connection", "close"},
                               {"Proxy-Connection", "keep-alive"}, {"X-Probe", "kept"}};
    service.replay(original);
    ASSERT_EQ(service.store().exchanges.size(), 1);
    const CapturedExchange& replayed = service.store().exchanges[0];
    EXPECT_EQ(replayed.processName, "Tessary (replay)");
    EXPECT_TRUE(replayed.isReplay);
    EXPECT_EQ(replayed.requestHeaders, original.requestHeaders) << "recorded as captured";
    ASSERT_TRUE(eventually([this] { return service.store().exchanges[0].duration.has_value(); }, 10000));
    EXPECT_EQ(service.store().exchanges[0].statusCode, 302);
    EXPECT_EQ(service.store().exchanges[0].responseHeaders.value("Location"), "/elsewhere");

    ASSERT_EQ(origin.heads().size(), 1) << "the redirect was not followed";
    const QByteArray head = origin.heads()[0].toLower();
    EXPECT_TRUE(head.contains("x-probe: kept"));
    EXPECT_TRUE(head.contains(QStringLiteral("host: 127.0.0.1:%1").arg(origin.port()).toUtf8())) << head.toStdString();
    for (const char* hop : {"host: elsewhere", "content-length", "proxy-connection", "connection: close"})
        EXPECT_FALSE(head.contains(hop)) << hop;
}

TEST_F(NetworkInspectorServiceTest, RefusesWhatCannotBeReplayedAndRecordsAFailure)
{
    const struct {
        CapturedExchange exchange;
        QString sentence;
    } refused[] = {
        {recorded(QStringLiteral("file:///etc/passwd")), "That URL cannot be replayed."},
        {recorded(QStringLiteral("qrc:/x")), "That URL cannot be replayed."},
        {recorded(QStringLiteral("example.com:443"), QStringLiteral("CONNECT")), "That URL cannot be replayed."},
        {recorded(QStringLiteral("http://example.com/"), QStringLiteral("GET /x HTTP/1.1\r\nX:")),
         "The method is not valid."},
    };
    for (const auto& tried : refused) {
        service.replay(tried.exchange);
        EXPECT_EQ(service.lastError(), tried.sentence) << tried.exchange.url.toStdString();
    }
    CapturedExchange cut = recorded(QStringLiteral("http://example.com/"), QStringLiteral("POST"));
    cut.requestBody = CapturedBody{"abc", 10, BodyKind::text};
    service.replay(cut);
    EXPECT_EQ(service.lastError(),
              "That request's body was longer than the capture limit, so it cannot be replayed exactly.");
    EXPECT_TRUE(service.store().exchanges.isEmpty());

    quint16 closed = 0;
    ::close(LoopbackSockets::listen(closed));
    service.replay(recorded(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    ASSERT_TRUE(eventually([this] { return service.store().exchanges[0].duration.has_value(); }, 10000));
    EXPECT_EQ(service.store().exchanges[0].outcome.kind, CapturedExchange::Outcome::Kind::failed);
    EXPECT_EQ(service.store().exchanges[0].statusCode, std::nullopt);
}

TEST_F(NetworkInspectorServiceTest, SendsAnEditedRequestRecordingTheLastOfARepeatedHeader)
{
    LoopbackOrigin origin;
    RequestDraft draft;
    draft.method = QStringLiteral("post");
    draft.url = QStringLiteral("http://127.0.0.1:%1/edited?q=1").arg(origin.port());
    draft.headers = QStringLiteral("X-Twice: 1\nX-Twice: 2\nContent-Type: text/plain");
    draft.body = QStringLiteral("hello");
    const std::optional<QUuid> id = service.send(draft, recorded(QStringLiteral("http://example.com/")));
    ASSERT_TRUE(id);
    const CapturedExchange& sent = service.store().exchanges[0];
    EXPECT_EQ(sent.id, *id);
    EXPECT_EQ(sent.processName, "Tessary (edited replay)");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/edited?q=1");
    EXPECT_EQ(sent.requestHeaders.value("X-Twice"), "2");
    EXPECT_EQ(sent.requestBody.kind, BodyKind::text);
    ASSERT_TRUE(eventually([this] { return service.store().exchanges[0].statusCode.has_value(); }, 10000));
    const QByteArray sentHead = origin.heads()[0];
    EXPECT_TRUE(sentHead.startsWith("POST /edited?q=1 HTTP/1.1"));
    EXPECT_TRUE(sentHead.contains("X-Twice: 2\r\n")) << sentHead.toStdString();
    EXPECT_FALSE(sentHead.contains("X-Twice: 1"));
    EXPECT_TRUE(sentHead.endsWith("\r\n\r\nhello"));

    draft.method = QStringLiteral("GET;touch");
    EXPECT_EQ(service.send(draft, recorded(QStringLiteral("http://example.com/"))), std::nullopt);
    EXPECT_EQ(service.lastError(), "The method is not valid.");
}

TEST_F(NetworkInspectorServiceTest, ExportsOwnerOnlyAndOpensTheNewestWithinTheLimit)
{
    service.setConfiguration({8888, 500, 131072});
    QList<CapturedExchange> many;
    for (int index = 0; index < 800; ++index)
        many.append(recorded(QStringLiteral("http://example.com/%1").arg(index)));
    const QString path = folder.filePath(QStringLiteral("capture.json"));
    service.exportCapture(many, path);
    ASSERT_TRUE(eventually([&] { return QFile::exists(path); }, 10000));
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    service.openCapture(path);
    ASSERT_TRUE(eventually([this] { return service.openedCapture().has_value(); }, 10000));
    EXPECT_EQ(service.openedCapture(), "capture.json");
    ASSERT_EQ(service.store().exchanges.size(), 500);
    EXPECT_EQ(service.store().exchanges.first(), many[300]);
    EXPECT_EQ(service.store().exchanges.last(), many[799]);
    EXPECT_EQ(service.store().totalCaptured, 0);
    EXPECT_FALSE(service.isCapturing());

    const QString object = folder.filePath(QStringLiteral("object.json"));
    QFile file(object);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"not\": \"a list\"}");
    file.close();
    service.openCapture(object);
    ASSERT_TRUE(eventually([this] { return service.lastError().has_value(); }, 10000));
    EXPECT_EQ(service.lastError(), "That file is not a capture Tessary saved.");
    EXPECT_EQ(service.store().exchanges.size(), 500);
    EXPECT_EQ(service.openedCapture(), "capture.json");

    service.closeCapture();
    EXPECT_TRUE(service.isCapturing());
    EXPECT_TRUE(service.store().exchanges.isEmpty());
    EXPECT_EQ(service.openedCapture(), std::nullopt);
}
