#include "Features/ScreenText/UI/CaptureActionsPanel.h"

#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Support/DesktopCopy.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/OnADesktop.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace Features::ScreenText;

namespace {

// Names the folder of the files the two sides signal each other with.
constexpr const char* captureCardFolderVariable = "TESSARY_CAPTURE_CARD_FOLDER";

void captureCardSay(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

// The card, shown by a copy of the test program on the desktop the test
// below starts. While the pointer comes onto its Annotate button the copy
// handles no event, then the card's wait ends before the pointer's entering
// is read, as when a click comes just as the 8 s run out.
TEST(CaptureActionsPanelOnADesktopChild, TheCardOfTheCopy)
{
    const QString folder = DesktopCopy::valueInCopy(captureCardFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "Runs in the copy that the desktop test starts.";
    FileTree files;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 170));
    ASSERT_TRUE(picture.save(files.filePath("capture.png")));
    Platform::Linux::X11OwnWindows ownWindows;
    CaptureActionsPanel panel(
        ownWindows,
        [](const QString&, CaptureFollowUp followUp) {
            captureCardSay(qPrintable(QStringLiteral("CHOSE ") + CaptureFollowUps::rawValue(followUp)));
        },
        {}, true, true);
    panel.showCapture(files.filePath("capture.png"));
    ASSERT_TRUE(eventually([&] { return panel.isVisible() && panel.windowHandle()->isExposed(); }));
    const QPushButton* annotate = panel.button(CaptureFollowUp::annotate);
    const QRect place(annotate->mapToGlobal(QPoint()), annotate->size());
    std::printf("BUTTON %d %d %d %d\n", place.x(), place.y(), place.width(), place.height());
    std::fflush(stdout);

    // No event is handled until the pointer is on the button.
    for (int wait = 0; wait < 500 && !QFile::exists(folder + QStringLiteral("/pointed")); ++wait)
        QThread::msleep(20);
    QMetaObject::invokeMethod(const_cast<QTimer*>(&panel.dismissTimer()), "timeout", Qt::DirectConnection);
    captureCardSay(panel.isVisible() ? "ENDED shown" : "ENDED hidden");
    ASSERT_TRUE(eventually([&] { return QFile::exists(folder + QStringLiteral("/stop")); }, 50000));
}

using CaptureActionsPanelOnADesktop = OnADesktop;

// A click straight onto the card's button does what the button says, even
// when the card's wait ends as the pointer arrives.
TEST_F(CaptureActionsPanelOnADesktop, AClickStraightOnAButtonDoesWhatItSays)
{
    xcb_connection_t* connection = desktop().connection();
    desktop().addWindow("Front", 0x336699);
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), 20, 20, 0);
    xcb_flush(connection);

    FileTree files;
    DesktopCopy copy(desktop(), QStringLiteral("CaptureActionsPanelOnADesktopChild.TheCardOfTheCopy"),
                     captureCardFolderVariable, files.path());
    const QString& output = copy.output();
    const QRegularExpressionMatch found = copy.printed(QStringLiteral("BUTTON (-?\\d+) (-?\\d+) (\\d+) (\\d+)"), 30000);
    ASSERT_TRUE(found.hasMatch()) << qPrintable(output);
    const QRect button(found.captured(1).toInt(), found.captured(2).toInt(), found.captured(3).toInt(), found.captured(4).toInt());

    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), int16_t(button.center().x()),
                        int16_t(button.center().y()), 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // the server moved it
    files.write("pointed", "");
    ASSERT_TRUE(eventually([&] { return copy.read().contains(QLatin1String("ENDED")); }, 20000)) << qPrintable(output);
    EXPECT_TRUE(output.contains(QLatin1String("ENDED shown"))) << "the card went from under the pointer";

    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    EXPECT_TRUE(eventually([&] { return copy.read().contains(QLatin1String("CHOSE annotate")); }))
        << qPrintable(output);

    files.write("stop", "");
    EXPECT_TRUE(copy.passed(20000)) << qPrintable(output);
}
