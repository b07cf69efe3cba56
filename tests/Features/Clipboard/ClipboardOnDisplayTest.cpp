#include "Base/Files/ApplicationSupport.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/RunningApplication.h"
#include "Support/StoreFolder.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray historyFile()
{
    return StoreFolder::read(Base::ApplicationSupport::directory() + QStringLiteral("/clipboard-history.json"));
}

} // namespace

// Polling every five seconds, the longest interval there is: copies are
// seen when the display tells of them, not when the timer comes round.
TEST(ClipboardOnDisplay, RecordsCopiesPromptlyKeepsPrivateOnesOutAndClearsBeforeSleep)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    PrivateBus systemBus;
    REQUIRE_SERVER(systemBus);
    TemporaryHome home;
    {
        Platform::Linux::FileUserDefaults settings(Base::ApplicationSupport::configurationDirectory()
                                                   + QStringLiteral("/settings.plist"));
        settings.setObject(QStringLiteral("clipboard.clearsOnSleep"), true);
        settings.setObject(QStringLiteral("clipboard.pollInterval"), 5.0);
        settings.flush();
    }
    // The login manager, as far as sleep goes.
    QDBusConnection bus = QDBusConnection::connectToBus(systemBus.address(), QStringLiteral("clipboard-login1"));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.login1")));

    ClipboardOwnerClient owner(display.name());
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
    RunningApplication application(home.path(), environment);

    auto serveUntil = [&](const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs || application.process().state() == QProcess::NotRunning)
                return false;
            owner.serve();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
        return true;
    };

    // The first copy may come before recording starts; copy until one lands.
    int attempt = 0;
    ASSERT_TRUE(serveUntil(
        [&] {
            if (historyFile().contains("copied-on-the-display"))
                return true;
            if (++attempt % 100 == 1)
                owner.copy("copied-on-the-display " + QByteArray::number(attempt), false);
            return false;
        },
        30000))
        << qPrintable(application.output());

    owner.copy("hunter2-marked-private", true);
    serveUntil([] { return false; }, 1500);
    for (const QByteArray& copied : {QByteArray("after-the-private-one"), QByteArray("second-prompt-copy"),
                                     QByteArray("third-prompt-copy"), QByteArray("fourth-prompt-copy")}) {
        owner.copy(copied, false);
        EXPECT_TRUE(serveUntil([&] { return historyFile().contains(copied); }, 1500)) << copied.constData();
    }
    EXPECT_FALSE(historyFile().contains("hunter2"));
    const QString images = Base::ApplicationSupport::subdirectory(QStringLiteral("clipboard-images"));
    EXPECT_TRUE(QDir(images).entryList(QDir::Files).isEmpty());

    // Before sleep the clipboard is emptied: our selection is taken away.
    ASSERT_TRUE(owner.owns());
    bus.send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                        QStringLiteral("org.freedesktop.login1.Manager"),
                                        QStringLiteral("PrepareForSleep"))
             << true);
    EXPECT_TRUE(serveUntil([&] { return !owner.owns(); }, 10000)) << qPrintable(application.output());
    QDBusConnection::disconnectFromBus(QStringLiteral("clipboard-login1"));
}
