#include "UI/Kit/WindowRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

// A tray that reserves no strip leaves its icon inside the work area: a
// window centres in what is left beside the icon's band, on the icon's side
// of the screen, and in the whole work area where no icon is known.
TEST(WindowRoom, CentresAWindowInTheWorkAreaLessTheTrayIconsBand)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QRect belowTop = work;
    belowTop.setTop(work.top() + 28);
    QRect aboveBottom = work;
    aboveBottom.setBottom(work.bottom() - 26);
    const struct {
        const char* tray;
        std::function<QRect()> icon;
        QRect room;
    } cases[] = {
        {"none known", {}, work},
        {"along the top", [work] { return QRect(work.x() + 40, work.y() + 2, 24, 26); }, belowTop},
        {"along the bottom", [work] { return QRect(work.center().x(), work.bottom() - 25, 24, 24); }, aboveBottom},
    };
    for (const auto& c : cases) {
        const UI::WindowRoom room = c.icon ? UI::WindowRoom(c.icon) : UI::WindowRoom();
        EXPECT_EQ(room.room(), c.room) << c.tray;
        EXPECT_EQ(room.roomOn(*QGuiApplication::primaryScreen()), c.room) << c.tray;
        QWidget window;
        window.resize(300, 200);
        room.centre(window);
        EXPECT_EQ(window.geometry().center(), c.room.center()) << c.tray;
    }
}
