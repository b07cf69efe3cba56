#include "Features/Network/SpeedTest.h"
#include "Features/Network/SpeedTestServer.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Features::Network;

namespace {

const SpeedTest::Parameters quickRun{6, 2, 0.05, 0.3, 2000};

qsizetype latencyRequests(const SpeedTestServer& server)
{
    return std::count_if(server.requests.cbegin(), server.requests.cend(),
                         [](const LoopbackHttpServer::Request& request) { return request.target == "/__down?bytes=0"; });
}

class SpeedTestTest : public ::testing::Test {
protected:
    SpeedTestServer server;
    QDateTime finishedAt = QDateTime::fromSecsSinceEpoch(1'765'000'000);
    SpeedTest engine{[this] { return server.url(); }, quickRun, [this] { return finishedAt; }};
    QList<SpeedTest::Phase> phases;

    void SetUp() override
    {
        QObject::connect(&engine, &SpeedTest::changed, [this] {
            if (phases.isEmpty() || phases.last() != engine.phase())
                phases.append(engine.phase());
        });
    }
};

} // namespace

TEST_F(SpeedTestTest, ARunGoesThroughItsPhasesOnceHoweverOftenStartIsPressed)
{
    engine.start();
    engine.start();
    EXPECT_TRUE(engine.isRunning());
    ASSERT_TRUE(eventually([&] { return !engine.isRunning(); }, 8000));
    EXPECT_EQ(phases, (QList<SpeedTest::Phase>{SpeedTest::Phase::idle, SpeedTest::Phase::latency, SpeedTest::Phase::download,
                                               SpeedTest::Phase::upload, SpeedTest::Phase::finished}));
    ASSERT_TRUE(engine.result());
    EXPECT_GT(engine.result()->latency, 0);
    EXPECT_GT(engine.result()->downloadBytesPerSecond, 0);
    EXPECT_GT(engine.result()->uploadBytesPerSecond, 0);
    EXPECT_EQ(engine.result()->serverLocation, QString("FRA"));
    EXPECT_EQ(engine.result()->finishedAt, finishedAt);
    EXPECT_EQ(engine.liveBytesPerSecond(), 0);
    EXPECT_EQ(latencyRequests(server), 6);
}

TEST_F(SpeedTestTest, AnUnreachableServerFailsWithItsSentence)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    SpeedTest unreachable([port] { return QUrl(QString("http://127.0.0.1:%1").arg(port)); }, quickRun);
    unreachable.start();
    ASSERT_TRUE(eventually([&] { return !unreachable.isRunning(); }));
    EXPECT_EQ(unreachable.phase(), SpeedTest::Phase::failed);
    EXPECT_EQ(unreachable.failureMessage(), QString("Could not reach the speed test server"));
    EXPECT_FALSE(unreachable.result());
}

TEST_F(SpeedTestTest, DownloadsThatAllFailStillFinishWithAZeroRate)
{
    server.failingStatus = 503;
    server.ray = "no-location-here";
    engine.start();
    ASSERT_TRUE(eventually([&] { return !engine.isRunning(); }, 8000));
    EXPECT_EQ(engine.phase(), SpeedTest::Phase::finished);
    ASSERT_TRUE(engine.result());
    EXPECT_EQ(engine.result()->downloadBytesPerSecond, 0);
    EXPECT_EQ(engine.result()->serverLocation, std::nullopt);
}

TEST_F(SpeedTestTest, CancellingDuringLatencySendsNothingMoreAndNeverDownloads)
{
    // Cancelled as the first latency request arrives: on a slow run the
    // whole phase could otherwise be over before the test looks.
    bool cancelled = false;
    server.respond = [this, &cancelled, answer = server.respond](const LoopbackHttpServer::Request& request) {
        if (!cancelled && request.target == "/__down?bytes=0") {
            cancelled = true;
            engine.cancel();
        }
        return answer(request);
    };
    engine.start();
    ASSERT_TRUE(eventually([&] { return cancelled; }));
    EXPECT_EQ(engine.phase(), SpeedTest::Phase::idle);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.liveBytesPerSecond(), 0);
    // What was already on the wire may still arrive; after that, nothing.
    eventually([] { return false; }, 200);
    const qsizetype settled = server.requests.size();
    eventually([] { return false; }, 300);
    EXPECT_EQ(server.requests.size(), settled);
    EXPECT_FALSE(phases.contains(SpeedTest::Phase::download));
    EXPECT_FALSE(engine.result());
}

// Cancelled while the server holds a latency request: that request is the
// last one, whether it was the first or a later one.
TEST_F(SpeedTestTest, ACancelWhileALatencyRequestIsOutSendsNoOther)
{
    for (const qsizetype cancelAt : {1, 3}) {
        SCOPED_TRACE(cancelAt);
        server.requests.clear();
        const auto answer = server.respond;
        server.respond = [&, answer](const LoopbackHttpServer::Request& request) {
            if (engine.isRunning() && latencyRequests(server) == cancelAt)
                engine.cancel();
            return answer(request);
        };
        engine.start();
        ASSERT_TRUE(eventually([&] { return !engine.isRunning(); }));
        eventually([] { return false; }, 300);
        EXPECT_EQ(latencyRequests(server), cancelAt);
        server.respond = answer;
    }
}

TEST_F(SpeedTestTest, ARunStartedRightAfterACancelIsLeftAloneByTheOldOne)
{
    engine.start();
    ASSERT_TRUE(eventually([&] { return engine.phase() == SpeedTest::Phase::download; }, 5000));
    engine.cancel();
    phases.clear();
    engine.start();
    ASSERT_TRUE(eventually([&] { return !engine.isRunning(); }, 8000));
    EXPECT_EQ(engine.phase(), SpeedTest::Phase::finished);
    EXPECT_EQ(phases, (QList<SpeedTest::Phase>{SpeedTest::Phase::idle, SpeedTest::Phase::latency, SpeedTest::Phase::download,
                                               SpeedTest::Phase::upload, SpeedTest::Phase::finished}));

    engine.cancel();
    EXPECT_EQ(engine.phase(), SpeedTest::Phase::idle);
    EXPECT_TRUE(engine.result()); // the last figures stay after the window closes
}

TEST(SpeedTest, TheLocationIsTheRaysThreeLetterSuffix)
{
    const QList<std::pair<QByteArray, std::optional<QString>>> cases{
        {"8f1e2d3c4b5a6978-fra", QString("FRA")}, {"8f1e2d3c4b5a6978-LHR", QString("LHR")}, {"8f1e2d3c4b5a6978", std::nullopt},
        {"a-b-cde", std::nullopt}, {"8f1e-fr", std::nullopt}, {"8f1e-fran", std::nullopt}, {"-8f1e--fra-", QString("FRA")},
        {"", std::nullopt}};
    for (const auto& [ray, location] : cases)
        EXPECT_EQ(SpeedTest::serverLocation(ray), location) << ray.toStdString();
}
