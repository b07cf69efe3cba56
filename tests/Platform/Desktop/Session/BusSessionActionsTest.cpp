#include "Platform/Desktop/Session/BusSessionActions.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using Platform::SessionDialog;
using Platform::Linux::BusSessionActions;

namespace {

// Every object of the names the test takes: each call is noted as
// "path interface.member arguments" and answered, unless silent.
class StandInSessionServices : public QDBusVirtualObject {
public:
    QStringList calls;
    bool silent = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QStringList arguments;
        for (const QVariant& argument : message.arguments())
            arguments.append(argument.toString());
        calls.append(message.path() + u' ' + message.interface() + u'.' + message.member() + u' ' + arguments.join(u','));
        if (!silent)
            connection.send(message.createReply());
        return true;
    }
};

class BusSessionActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-session-server"));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-session-client"));
        ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/"), &services, QDBusConnection::SubPath));
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-session-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-session-server"));
    }
    void serve(const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(server.registerService(name));
    }
    // The same private bus stands for the system and the session bus.
    std::optional<Base::Result<void>> answer(const std::function<void(BusSessionActions&, Platform::SessionActions::Done)>& ask)
    {
        BusSessionActions actions(client, client);
        std::optional<Base::Result<void>> result;
        ask(actions, [&](Base::Result<void> r) { result = r; });
        eventually([&] { return result.has_value(); }, 8000);
        return result;
    }

    PrivateBus bus;
    StandInSessionServices services;
    QDBusConnection server{QString()};
    QDBusConnection client{QString()};
};

} // namespace

TEST_F(BusSessionActionsTest, LocksSuspendsAndStartsTheScreenSaverThroughLogindAndTheSession)
{
    serve({"org.freedesktop.login1", "org.freedesktop.ScreenSaver"});
    for (const auto& ask : std::initializer_list<std::function<void(BusSessionActions&, Platform::SessionActions::Done)>>{
             [](BusSessionActions& a, auto done) { a.lockScreen(done); },
             [](BusSessionActions& a, auto done) { a.suspend(done); },
             [](BusSessionActions& a, auto done) { a.startScreenSaver(done); }}) {
        const auto result = answer(ask);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->ok()) << result->error().toStdString();
    }
    EXPECT_EQ(services.calls, (QStringList{
                                  "/org/freedesktop/login1/session/auto org.freedesktop.login1.Session.Lock ",
                                  "/org/freedesktop/login1 org.freedesktop.login1.Manager.Suspend true",
                                  "/org/freedesktop/ScreenSaver org.freedesktop.ScreenSaver.SetActive true",
                              }));
}

TEST_F(BusSessionActionsTest, DialogsComeFromGnomesSessionManagerElseKdesPromptElseXfcesElseNowhere)
{
    auto dialog = [&](SessionDialog kind) {
        return answer([kind](BusSessionActions& a, auto done) { a.showDialog(kind, done); });
    };
    auto none = dialog(SessionDialog::restart);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->error(), QStringLiteral("This desktop shows no dialog before the session ends."));

    serve({"org.xfce.SessionManager"});
    auto xfce = dialog(SessionDialog::shutDown);
    ASSERT_TRUE(xfce && xfce->ok());
    serve({"org.kde.LogoutPrompt"});
    auto kde = dialog(SessionDialog::restart);
    ASSERT_TRUE(kde && kde->ok());
    serve({"org.gnome.SessionManager"});
    auto gnome = dialog(SessionDialog::logOut);
    ASSERT_TRUE(gnome && gnome->ok());
    EXPECT_EQ(services.calls, (QStringList{
                                  "/org/xfce/SessionManager org.xfce.Session.Manager.Logout true,true",
                                  "/LogoutPrompt org.kde.LogoutPrompt.promptReboot ",
                                  "/org/gnome/SessionManager org.gnome.SessionManager.Logout 0",
                              }));
}

// Named in the failure, so that the person reads who did not answer.
TEST_F(BusSessionActionsTest, ASilentServiceIsAFailureWithinFiveSeconds)
{
    serve({"org.freedesktop.login1", "org.freedesktop.ScreenSaver"});
    services.silent = true;
    QElapsedTimer clock;
    clock.start();
    const auto result = answer([](BusSessionActions& a, auto done) { a.suspend(done); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok());
    EXPECT_LT(clock.elapsed(), 6500);
    EXPECT_EQ(result->error(), QStringLiteral("The login manager (logind) did not answer."));
    const auto saver = answer([](BusSessionActions& a, auto done) { a.startScreenSaver(done); });
    ASSERT_TRUE(saver);
    EXPECT_EQ(saver->error(), QStringLiteral("The screen saver did not answer."));
}

TEST_F(BusSessionActionsTest, TheDialogsAreOfferedOnlyWhileGnomeKdeOrXfceServesThem)
{
    BusSessionActions actions(client, client);
    const auto offered = [&actions] {
        std::optional<bool> answer;
        actions.checkDialogs([&answer](bool offers) { answer = offers; });
        eventually([&] { return answer.has_value(); }, 8000);
        return answer;
    };
    EXPECT_EQ(offered(), false);
    serve({"org.xfce.SessionManager"});
    EXPECT_EQ(offered(), true);
    // Nothing was asked of the session to learn it.
    EXPECT_TRUE(services.calls.isEmpty());
}

// Without a system bus (no logind) or a session bus, each action fails at
// once rather than never answering, so the person is told.
TEST(BusSessionActionsWithoutABus, EveryActionFailsRatherThanNeverAnswering)
{
    const QString name = QStringLiteral("tessary-test-no-bus");
    const QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name);
    ASSERT_FALSE(nowhere.isConnected());
    BusSessionActions actions(nowhere, nowhere);
    const std::initializer_list<std::pair<const char*, std::function<void(Platform::SessionActions::Done)>>> asks{
        {"lock", [&](auto done) { actions.lockScreen(done); }},
        {"suspend", [&](auto done) { actions.suspend(done); }},
        {"screen saver", [&](auto done) { actions.startScreenSaver(done); }},
        {"dialog", [&](auto done) { actions.showDialog(SessionDialog::logOut, done); }},
    };
    for (const auto& [what, ask] : asks) {
        std::optional<Base::Result<void>> result;
        ask([&result](Base::Result<void> r) { result = r; });
        ASSERT_TRUE(eventually([&] { return result.has_value(); }, 2000)) << what;
        EXPECT_FALSE(result->ok()) << what;
    }
    QDBusConnection::disconnectFromBus(name);
}
