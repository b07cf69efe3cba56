#include "Platform/Desktop/Session/SessionIdleInhibitor.h"
#include "Support/Eventually.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <mutex>
#include <poll.h>
#include <unistd.h>

using Platform::Linux::SessionIdleInhibitor;

namespace {

// logind's Inhibit and the session's inhibitors, answered on a thread of
// their own while the inhibitor under test blocks on its calls. logind
// hands out the write end of a pipe and keeps the read end, which hangs up
// once every copy of the write end is closed.
class StandInInhibitors : public QDBusVirtualObject {
public:
    ~StandInInhibitors() override
    {
        for (int end : readEnds)
            ::close(end);
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const std::lock_guard lock(mutex);
        calls.append(message.interface().section(u'.', -1) + u' ' + message.member() + u' '
                     + message.arguments().value(0).toString());
        if (message.member() == QStringLiteral("Inhibit") && message.path() == QStringLiteral("/org/freedesktop/login1")) {
            if (stallsLogind)
                return true; // taken, never answered, as a stopped logind does

            int ends[2];
            if (::pipe(ends) != 0)
                return false;
            readEnds.append(ends[0]);
            connection.send(message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
            ::close(ends[1]);
        } else if (message.member() == QStringLiteral("Inhibit")) {
            connection.send(message.createReply(QVariant::fromValue(uint(7))));
        } else if (message.member() == QStringLiteral("UnInhibit") && stallsRelease) {
            // Taken, never answered, as a stopped screen saver does.
        } else {
            connection.send(message.createReply());
        }
        return true;
    }

    bool lastHeld()
    {
        const std::lock_guard lock(mutex);
        pollfd watched{readEnds.last(), POLLIN, 0};
        return ::poll(&watched, 1, 0) == 0;
    }
    QStringList seen()
    {
        const std::lock_guard lock(mutex);
        return calls;
    }

    std::atomic<bool> stallsRelease = false;
    std::atomic<bool> stallsLogind = false;

private:
    std::mutex mutex;
    QStringList calls;
    QList<int> readEnds;
};

class SessionIdleInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        thread.start();
        standIn.moveToThread(&thread);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-inhibitors"));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-inhibitor-client"));
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/login1", &standIn));
        ASSERT_TRUE(server.registerService("org.freedesktop.login1"));
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-inhibitor-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-inhibitors"));
        thread.quit();
        thread.wait();
    }
    void serveScreenSaver()
    {
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/ScreenSaver", &standIn));
        ASSERT_TRUE(server.registerService("org.freedesktop.ScreenSaver"));
    }

    // Asks for a hold and waits for its answer.
    static Base::Result<void> held(SessionIdleInhibitor& inhibitor, bool keepsDisplayOn)
    {
        std::optional<Base::Result<void>> answer;
        inhibitor.hold(keepsDisplayOn, [&answer](const Base::Result<void>& result) { answer = result; });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }));
        return answer.value_or(Base::failure(QStringLiteral("no answer")));
    }

    PrivateBus bus;
    QThread thread;
    StandInInhibitors standIn;
    QDBusConnection server{QString()};
    QDBusConnection client{QString()};
};

} // namespace

TEST_F(SessionIdleInhibitorTest, HoldsLogindsIdleLockAndTheScreenSaversUntilReleasedOrGone)
{
    serveScreenSaver();
    {
        SessionIdleInhibitor inhibitor(client, client);
        ASSERT_TRUE(held(inhibitor, true).ok());
        EXPECT_TRUE(standIn.lastHeld());
        inhibitor.release();
        EXPECT_TRUE(eventually([&] { return !standIn.lastHeld(); }));
        ASSERT_TRUE(held(inhibitor, true).ok());
        EXPECT_TRUE(standIn.lastHeld());
    }
    // The holder gone, its descriptor is closed with it.
    EXPECT_FALSE(standIn.lastHeld());
    EXPECT_TRUE(eventually([&] { return standIn.seen().size() == 6; }));
    EXPECT_EQ(standIn.seen(), (QStringList{"Manager Inhibit idle", "ScreenSaver Inhibit Tessary",
                                           "ScreenSaver UnInhibit 7", "Manager Inhibit idle",
                                           "ScreenSaver Inhibit Tessary", "ScreenSaver UnInhibit 7"}));
}

TEST_F(SessionIdleInhibitorTest, LogindAloneKeepsItAwakeAndNothingAtAllIsARefusal)
{
    SessionIdleInhibitor inhibitor(client, client);
    EXPECT_TRUE(held(inhibitor, false).ok());
    EXPECT_TRUE(standIn.lastHeld());
    server.unregisterService("org.freedesktop.login1");
    const Base::Result<void> refused = held(inhibitor, true);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), QStringLiteral("Nothing here can keep this computer awake: neither logind nor the "
                                              "desktop's screen saver or power manager answers."));
}

// Letting go is told to the screen saver, not asked: one that does not
// answer keeps nobody waiting.
TEST_F(SessionIdleInhibitorTest, ReleasingNeverWaitsForTheScreenSaver)
{
    serveScreenSaver();
    standIn.stallsRelease = true;
    SessionIdleInhibitor inhibitor(client, client);
    ASSERT_TRUE(held(inhibitor, true).ok());
    const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring([&] { inhibitor.release(); });
    EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
    EXPECT_TRUE(eventually([&] { return !standIn.lastHeld(); }));
    EXPECT_TRUE(eventually([&] { return standIn.seen().contains(QStringLiteral("ScreenSaver UnInhibit 7")); }));
}

// A logind that does not answer keeps nobody waiting for the hold, and the
// screen saver holds it once logind's call gives up.
TEST_F(SessionIdleInhibitorTest, HoldingNeverWaitsForLogind)
{
    serveScreenSaver();
    standIn.stallsLogind = true;
    SessionIdleInhibitor inhibitor(client, client);
    std::optional<Base::Result<void>> answer;
    const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring(
        [&] { inhibitor.hold(true, [&answer](const Base::Result<void>& result) { answer = result; }); });
    EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }, 5000));
    EXPECT_TRUE(answer->ok());
    EXPECT_TRUE(standIn.seen().contains(QStringLiteral("ScreenSaver Inhibit Tessary")));
}
