#include "Support/Eventually.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/HUDPanel.h"
#include "UI/Overlays/HUDPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QString shownText(const UI::HUD& hud)
{
    return static_cast<UI::HUDPanel*>(hud.panel())->text();
}

} // namespace

TEST(HUD, ShowsOneMessageAtATimeAndHidesItByItself)
{
    UI::HUD hud(UI::HUDTimeline::Durations{30ms, 10ms});
    hud.show(QStringLiteral("Displays back on"), QStringLiteral("trash"), UI::HUD::primaryTint());
    ASSERT_TRUE(hud.panel());
    QWidget* panel = hud.panel();
    EXPECT_TRUE(panel->isVisible());
    hud.show(QStringLiteral("<b>Presentation</b> over"), QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    EXPECT_EQ(hud.panel(), panel);
    EXPECT_EQ(shownText(hud), QStringLiteral("<b>Presentation</b> over"));
    EXPECT_EQ(hud.timeline().generation(), 2);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(panel->geometry(), UI::HUDPlacement::frame(panel->sizeHint(), available));

    EXPECT_TRUE(eventually([&] { return !panel->isVisible(); }, 2000));
    EXPECT_EQ(hud.timeline().phase(), UI::HUDTimeline::Phase::hidden);
}

// The window system honours these; the offscreen one used by tests activates
// every window it shows, so the flags are what can be checked here.
TEST(HUD, NeverTakesFocusOrClicks)
{
    UI::HUD hud(UI::HUDTimeline::Durations{1000ms, 10ms});
    hud.show(QStringLiteral("Copied"), QStringLiteral("trash"), UI::HUD::primaryTint());
    QWidget* panel = hud.panel();
    const Qt::WindowFlags flags = panel->windowFlags();
    for (const Qt::WindowType flag : {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput})
        EXPECT_TRUE(flags.testFlag(flag)) << int(flag);
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
}

// The announcement is an alert event on the panel, which carries the text as
// its accessible name; without an assistive technology listening the events
// go nowhere, so the name is what a test can see.
TEST(HUD, EveryMessageIsAnnouncedAlsoOneTheIslandTakes)
{
    UI::HUD hud(UI::HUDTimeline::Durations{1000ms, 10ms});
    QStringList offered;
    hud.island = [&](const QString& text, const QString& symbol, const QColor& tint) {
        offered = {text, symbol, tint.name()};
        return true;
    };
    hud.show(QStringLiteral("Timer done"), QStringLiteral("trash"), UI::HUD::errorTint);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Timer done"), QStringLiteral("trash"), UI::HUD::errorTint.name()}));
    ASSERT_TRUE(hud.panel());
    EXPECT_FALSE(hud.panel()->isVisible());
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Timer done"));
    EXPECT_EQ(hud.timeline().generation(), 0);

    hud.island = [](const QString&, const QString&, const QColor&) { return false; };
    hud.show(QStringLiteral("Shown here"), QStringLiteral("trash"), UI::HUD::primaryTint());
    EXPECT_TRUE(hud.panel()->isVisible());
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Shown here"));
    hud.announce(QStringLiteral("Drink some water"));
    EXPECT_EQ(hud.panel()->accessibleName(), QStringLiteral("Drink some water"));
    EXPECT_EQ(static_cast<UI::HUDPanel*>(hud.panel())->text(), QStringLiteral("Shown here"));
}
