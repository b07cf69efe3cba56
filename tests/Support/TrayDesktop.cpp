#include "Support/TrayDesktop.h"

#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbWindowWords.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

void runUnderOpenboxWithTrayer(const QString& childTest, const char* variable)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")});
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    QProcess tray;
    tray.setProcessEnvironment(desktop.environment());
    tray.start(QStringLiteral("trayer"), {});
    ASSERT_TRUE(tray.waitForStarted(eventuallyTimeoutMs));
    ASSERT_TRUE(eventually([&] {
        return xcbWindowWords(desktop.connection(), desktop.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).size() == 1;
    })) << "trayer's window is managed";
    DisplayProcess::runOn(desktop.name(), desktop.environment(), childTest, variable);
    tray.kill();
    tray.waitForFinished(3000);
}
