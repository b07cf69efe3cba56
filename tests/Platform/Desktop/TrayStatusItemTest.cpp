#include "Platform/Desktop/TrayStatusItem.h"

#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const char* const trayDisplayVariable = "TESSARY_TRAY_DISPLAY";

} // namespace

// A panel opened without a click (the welcome's end, a shortcut) appears
// under the icon, not wherever the pointer happens to be.
TEST(TrayStatusItemOnDisplay, AnchorsUnderTheIconWhereTheTraySaysWhereItIs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
    DisplayProcess::run(QStringLiteral("TrayStatusItemOnDisplayChild.InTheDisplaysOwnProcess"), trayDisplayVariable);
}

TEST(TrayStatusItemOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(trayDisplayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    QProcess tray;
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                          QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                                          QStringLiteral("--height"), QStringLiteral("24")});
    ASSERT_TRUE(tray.waitForStarted(5000));
    Platform::Linux::TrayStatusItem item;
    ASSERT_TRUE(eventually([&] { return item.isAvailable(); }, 10000)) << "the tray took its selection";
    QPixmap picture(22, 22);
    picture.fill(Qt::darkCyan);
    item.setIcon(QIcon(picture));
    item.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.center());
    // Trayer sits on the top edge at the right.
    EXPECT_TRUE(eventually([&] {
        const QRect icon = item.anchor();
        return !icon.isEmpty() && icon.bottom() <= 40 && icon.center().x() > screen.center().x();
    }, 10000)) << "anchored at " << item.anchor().x() << "," << item.anchor().y() << " " << item.anchor().width() << "×"
               << item.anchor().height();
    item.hide();
    tray.kill();
    tray.waitForFinished(3000);
}
