#include "UI/Overlays/HUD.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "UI/Overlays/HUDPlacement.h"
#include "UI/Overlays/HoldRingHUD.h"
#include "UI/Overlays/HoldRingPanel.h"
#include "Support/ShownPicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct RingClock {
    UI::HoldRingModel::Clock::time_point now = UI::HoldRingModel::Clock::time_point(10s);
    UI::HoldRingHUD::Clock reading()
    {
        return [this] { return now; };
    }
};

UI::HoldRingPanel* ringPanel(const UI::HoldRingHUD& ring)
{
    return static_cast<UI::HoldRingPanel*>(ring.panel());
}

} // namespace

TEST(HoldRingHUD, FillsOverTheHoldTimeAndStaysUntilHidden)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    RingClock clock;
    UI::HoldRingHUD ring(hud, clock.reading());
    ring.hide();
    EXPECT_EQ(ring.panel(), nullptr);

    ring.show(QStringLiteral("Hold Ctrl+Q to quit Mail"), 0.6);
    ASSERT_NE(ring.panel(), nullptr);
    QWidget* panel = ring.panel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(ringPanel(ring)->progress(), 0.0);
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Hold Ctrl+Q to quit Mail"));
    EXPECT_EQ(panel->geometry(),
              UI::HUDPlacement::frame(panel->sizeHint(), QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_TRUE(ring.frameTimer().isActive());

    clock.now += 300ms;
    ring.refresh();
    EXPECT_NEAR(ringPanel(ring)->progress(), 0.5, 1e-9);
    EXPECT_TRUE(ring.frameTimer().isActive());

    clock.now += 400ms;
    ring.refresh();
    EXPECT_EQ(ringPanel(ring)->progress(), 1.0);
    EXPECT_FALSE(ring.frameTimer().isActive());
    EXPECT_TRUE(panel->isVisible());

    ring.show(QStringLiteral("Hold Ctrl+W to close a window of Notes"), 1.0);
    EXPECT_EQ(ring.panel(), panel);
    EXPECT_EQ(ringPanel(ring)->text(), QStringLiteral("Hold Ctrl+W to close a window of Notes"));
    EXPECT_EQ(ringPanel(ring)->progress(), 0.0);

    ring.hide();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(ring.frameTimer().isActive());
    EXPECT_EQ(ring.model().text(), QStringLiteral("Hold Ctrl+W to close a window of Notes"));
}

TEST(HoldRingHUD, NeverTakesFocusOrClicks)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    RingClock clock;
    UI::HoldRingHUD ring(hud, clock.reading());
    ring.show(QStringLiteral("Hold"), 0.6);
    const Qt::WindowFlags flags = ring.panel()->windowFlags();
    for (const Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput})
        EXPECT_TRUE(flags.testFlag(flag)) << int(flag);
    EXPECT_TRUE(ring.panel()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(ring.panel()->focusPolicy(), Qt::NoFocus);
}

TEST(HoldRingHUD, RendersPartWayForScreenshots)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    RingClock clock;
    UI::HoldRingHUD ring(hud, clock.reading());
    ring.show(QStringLiteral("Hold Ctrl+Q to quit Text Editor"), 1.0);
    clock.now += 400ms;
    ring.refresh();
    EXPECT_NEAR(ringPanel(ring)->progress(), 0.4, 1e-9);
    // Drawn at three times the size so the ring can be seen in the picture.
    QPixmap pixmap(ring.panel()->size() * 3);
    pixmap.setDevicePixelRatio(3);
    pixmap.fill(Qt::transparent);
    ring.panel()->render(&pixmap);
    const QImage image = pixmap.toImage();
    keepPicture(image, QStringLiteral("hold-ring.png"));
}
