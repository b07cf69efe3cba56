#include "Features/Presentation/UI/DesktopCover.h"
#include "Features/Presentation/UI/DesktopCoverWindow.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/ShownPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Features::Presentation;

TEST(DesktopCover, CoversEveryScreenWithTheWallpaperFilledAndCropped)
{
    // Red on the left half, blue on the right, a green stripe at the top.
    QImage wallpaper(1000, 500, QImage::Format_RGB32);
    QPainter painter(&wallpaper);
    painter.fillRect(0, 0, 500, 500, Qt::red);
    painter.fillRect(500, 0, 500, 500, Qt::blue);
    painter.fillRect(0, 0, 1000, 50, Qt::green);
    painter.end();

    Platform::Fake::FakeOwnWindows windowManager;
    DesktopCover cover(windowManager);
    cover.show(wallpaper);
    cover.show(wallpaper);
    ASSERT_EQ(cover.windows().size(), size_t(QGuiApplication::screens().size()));
    ASSERT_EQ(windowManager.everyDesktop.size(), qsizetype(cover.windows().size()));
    for (const auto& each : cover.windows())
        EXPECT_EQ(windowManager.everyDesktop.value(quint64(each->winId())), Platform::OwnWindows::Layer::below);
    DesktopCoverWindow& window = *cover.windows().front();
    const QRect screen = QGuiApplication::screens().front()->geometry();
    EXPECT_EQ(window.geometry(), screen);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnBottomHint);

    const QImage shot = shownPicture(window, QSize(), QStringLiteral("desktop-cover.png"));
    ASSERT_EQ(shot.size(), screen.size());
    // Scaled to the taller ratio, the picture's sides fall off the screen:
    // a quarter in from each edge is still red or blue, the top is green.
    const int w = shot.width();
    const int h = shot.height();
    const double scale = std::max(double(w) / 1000, double(h) / 500);
    EXPECT_EQ(QColor(shot.pixel(w / 4, h / 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(3 * w / 4, h / 2)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(w / 2 - 4, int(scale * 20))), QColor(Qt::green));
    EXPECT_EQ(QColor(shot.pixel(w / 2 - 4, int(scale * 80))), QColor(Qt::red));

    cover.hide();
    EXPECT_FALSE(cover.isShown());

    // Without a wallpaper the window's own colour shows.
    cover.show(QImage());
    const QImage plain = cover.windows().front()->grab().toImage();
    EXPECT_EQ(QColor(plain.pixel(w / 2, h / 2)), cover.windows().front()->palette().color(QPalette::Window));
}
