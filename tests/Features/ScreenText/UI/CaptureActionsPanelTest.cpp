#include "Features/ScreenText/UI/CaptureActionsPanel.h"
#include "Features/ScreenText/UI/RecentCapturesMenu.h"

#include "Platform/Capture/RecordingStopControl.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

TEST(CaptureActionsPanel, ButtonsHideTheCardFirstAndActOnTheLatestCapture)
{
    FileTree files;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(files.filePath("first.png"));
    picture.save(files.filePath("second.png"));
    QList<std::pair<QString, CaptureFollowUp>> chosen;
    bool visibleWhenChosen = true;
    CaptureActionsPanel* panelPointer = nullptr;
    Platform::Fake::FakeOwnWindows ownWindows;
    CaptureActionsPanel panel(
        ownWindows,
        [&](const QString& path, CaptureFollowUp followUp) {
            visibleWhenChosen = panelPointer->isVisible();
            chosen.append({path, followUp});
        },
        {}, false, false);
    panelPointer = &panel;
    panel.showCapture(files.filePath("first.png"));
    panel.showCapture(files.filePath("second.png"));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.hasThumbnail());
    EXPECT_EQ(panel.dismissTimer().interval(), 8000);
    EXPECT_TRUE(panel.dismissTimer().isActive());
    EXPECT_FALSE(panel.button(CaptureFollowUp::pin)->isEnabled());
    shownPicture(panel, QSize(300, 236), "capture-actions-card.png");

    panel.button(CaptureFollowUp::copy)->click();
    EXPECT_FALSE(visibleWhenChosen);
    EXPECT_EQ(chosen, (QList<std::pair<QString, CaptureFollowUp>>{{files.filePath("second.png"), CaptureFollowUp::copy}}));
    EXPECT_FALSE(panel.current());
}

TEST(CaptureActionsPanel, HoveringHoldsTheCardAndLeavingStartsTheFullWaitAgain)
{
    FileTree files;
    files.write("broken.png", "no picture");
    Platform::Fake::FakeOwnWindows ownWindows;
    CaptureActionsPanel panel(ownWindows, {}, {}, false, false);
    panel.showCapture(files.filePath("broken.png"));
    EXPECT_FALSE(panel.hasThumbnail());
    shownPicture(panel, QSize(300, 236), "capture-actions-card-without-thumbnail.png");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&panel, &enter);
    EXPECT_FALSE(panel.dismissTimer().isActive());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    EXPECT_TRUE(panel.dismissTimer().isActive());
    EXPECT_EQ(panel.dismissTimer().remainingTime() > 7000, true);
    EXPECT_EQ(CaptureActionsPanel::frameIn(QRect(0, 0, 1920, 1050)), QRect(1604, 798, 300, 236));
}

// trayer as it comes: a bar along the bottom that reserves no strip. The card
// sits above the tray icon's band rather than under the bar.
TEST(CaptureActionsPanel, SitsAboveATrayAlongTheBottom)
{
    FileTree files;
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(files.filePath("capture.png"));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect icon(work.center().x(), work.bottom() - 25, 24, 24);
    Platform::Fake::FakeOwnWindows ownWindows;
    CaptureActionsPanel panel(ownWindows, {}, {}, false, false, UI::WindowRoom([icon] { return icon; }));
    panel.showCapture(files.filePath("capture.png"));
    EXPECT_EQ(panel.geometry().bottom(), icon.top() - 1 - CaptureActionsPanel::inset);
    EXPECT_EQ(panel.geometry().right(), work.right() - CaptureActionsPanel::inset);
}

TEST(RecentCapturesMenu, ShowsTenThenTheWayToThePaletteOrSaysNoneYet)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    QList<RecentCaptures::Capture> captures;
    for (int i = 0; i < 25; ++i)
        captures.append({QString("/t/capture-%1.png").arg(i), RecentCaptures::Kind::screenshot, now.addSecs(-600), 1, false});
    QMenu menu;
    RecentCapturesMenu::fill(menu, captures, now, [](const QString&) {}, [] {});
    QStringList titles;
    for (QAction* action : menu.actions())
        titles.append(action->isSeparator() ? "—" : action->text());
    shownPicture(menu, menu.sizeHint(), "recent-captures-menu.png");
    ASSERT_EQ(titles.size(), 12);
    EXPECT_EQ(titles.front(), "Screenshot, 10m ago");
    EXPECT_EQ(titles.mid(10), QStringList({"—", "Show All in the Palette"}));

    QMenu empty;
    RecentCapturesMenu::fill(empty, {}, now, [](const QString&) {}, [] {});
    titles.clear();
    for (QAction* action : empty.actions())
        titles.append(action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(titles, QStringList({"None yet", "—", "Show All in the Palette"}));
}

TEST(RecordingStopControl, CountsMinutesAndSecondsAndStopsOnItsButton)
{
    EXPECT_EQ(Platform::Linux::RecordingStopControl::elapsedText(0), "0:00");
    EXPECT_EQ(Platform::Linux::RecordingStopControl::elapsedText(65), "1:05");
    bool stopped = false;
    auto* control = qobject_cast<QWidget*>(
        Platform::Linux::RecordingStopControl::show(QRect(100, 100, 640, 360), [&] { stopped = true; }));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_LT(control->geometry().bottom(), 100) << "above the recorded area when there is room";
    shownPicture(*control, control->sizeHint(), "recording-stop-control.png");
    control->findChild<QPushButton*>()->click();
    EXPECT_TRUE(stopped);
    control->close();
}
