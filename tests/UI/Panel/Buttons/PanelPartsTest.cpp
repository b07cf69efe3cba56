#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Buttons/ModuleButtonStyle.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelMenuRow.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(ModuleTile, LitTileTakesItsTintOrTheAccent)
{
    const UI::PanelColours colours{Qt::black, Qt::gray, Qt::darkGray, Qt::lightGray, QColor(0x2f, 0x7a, 0xe5)};
    const QColor tint(0xe5, 0x8a, 0x2f);

    const auto unlit = UI::ModuleTile::lookFor(false, tint, colours);
    EXPECT_EQ(unlit.disc, UI::PanelColours::withOpacity(Qt::black, 0.1));
    EXPECT_EQ(unlit.symbol, QColor(Qt::black));
    EXPECT_EQ(unlit.status, QColor(Qt::gray));

    const auto litPlain = UI::ModuleTile::lookFor(true, std::nullopt, colours);
    EXPECT_EQ(litPlain.disc, colours.accent);
    EXPECT_EQ(litPlain.symbol, QColor(Qt::white));
    EXPECT_EQ(litPlain.status, QColor(Qt::gray));

    const auto litTinted = UI::ModuleTile::lookFor(true, tint, colours);
    EXPECT_EQ(litTinted.disc, tint);
    EXPECT_EQ(litTinted.status, tint);
}

TEST(ControlCentreSlider, PressAndDragWriteOnlyValuesInRange)
{
    UI::ControlCentreSlider slider(QStringLiteral("speaker.wave.2.fill"), QStringLiteral("Sound"), 26);
    slider.resize(226, 26);
    slider.setValue(1.5);
    EXPECT_EQ(slider.value(), 1.5); // kept; only drawing clamps it

    std::vector<double> edits;
    QObject::connect(&slider, &UI::ControlCentreSlider::valueEdited, [&](double value) { edits.push_back(value); });
    sendMouse(&slider, QEvent::MouseButtonPress, {113, 13}, Qt::LeftButton);
    sendMouse(&slider, QEvent::MouseMove, {500, 13}, Qt::LeftButton);
    sendMouse(&slider, QEvent::MouseMove, {-40, 13}, Qt::LeftButton);
    sendMouse(&slider, QEvent::MouseButtonRelease, {-40, 13}, Qt::NoButton);
    sendMouse(&slider, QEvent::MouseMove, {113, 13}, Qt::NoButton);

    EXPECT_EQ(edits, (std::vector<double>{0.5, 1, 0}));
    EXPECT_EQ(slider.value(), 0);
}

TEST(ControlCentreSlider, ScreenReadersSeeAStandardSlider)
{
    UI::ControlCentreSlider slider(QStringLiteral("sun.max.fill"), QStringLiteral("Brightness"), 26);
    slider.setValue(0.4);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Brightness"));
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 0.4);
    value->setCurrentValue(3.0);
    EXPECT_EQ(slider.value(), 1);
}

TEST(SliderModule, DetailShowsOnlyWhenGiven)
{
    UI::SliderModule bare(QStringLiteral("Sound"), QStringLiteral("speaker.wave.2.fill"), std::nullopt);
    EXPECT_EQ(bare.detail(), std::nullopt);
    EXPECT_EQ(bare.slider()->label(), QStringLiteral("Sound"));
    EXPECT_EQ(bare.slider()->height(), 26);

    UI::SliderModule named(QStringLiteral("Sound"), QStringLiteral("speaker.wave.2.fill"), QStringLiteral("Speakers"));
    EXPECT_EQ(named.detail(), QStringLiteral("Speakers"));
    EXPECT_EQ(named.accessibleDescription(), QStringLiteral("Speakers"));
    named.setDetail(std::nullopt);
    EXPECT_EQ(named.detail(), std::nullopt);
}

TEST(PanelMenuRow, HighlightFollowsThePointerAndAClickRunsTheAction)
{
    int runs = 0;
    UI::PanelMenuRow row(QStringLiteral("Settings…"), std::nullopt, [&] { ++runs; });
    row.resize(300, row.sizeHint().height());
    EXPECT_FALSE(row.hovering());
    EXPECT_FALSE(row.trailing());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.hovering());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.hovering());

    // The padding takes clicks too.
    sendMouse(&row, QEvent::MouseButtonPress, {2, 1}, Qt::LeftButton);
    sendMouse(&row, QEvent::MouseButtonRelease, {2, 1}, Qt::NoButton);
    EXPECT_EQ(runs, 1);
}

TEST(ModuleTile, PressedLookLastsWhileHeldAndCornersOutsideThePlateMiss)
{
    int clicks = 0;
    UI::ModuleTile tile({QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("Home"), true, std::nullopt});
    tile.resize(160, 50);
    QObject::connect(&tile, &QAbstractButton::clicked, [&] { ++clicks; });

    sendMouse(&tile, QEvent::MouseButtonPress, {80, 25}, Qt::LeftButton);
    const auto* pressedLook = dynamic_cast<UI::ModuleButtonStyle*>(tile.graphicsEffect());
    ASSERT_NE(pressedLook, nullptr);
    EXPECT_TRUE(pressedLook->isPressed());
    sendMouse(&tile, QEvent::MouseButtonRelease, {80, 25}, Qt::NoButton);
    EXPECT_EQ(tile.graphicsEffect(), nullptr) << "no effect slows the tile's paint while released";
    EXPECT_EQ(clicks, 1);

    sendMouse(&tile, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    sendMouse(&tile, QEvent::MouseButtonRelease, {1, 1}, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST(ModuleButtonStyle, DarkeningTakesTheSameStepOffEveryChannelOfCoveredPixels)
{
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(100, 10, 200, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QImage darker = UI::ModuleButtonStyle::darkened(image, 0.06);
    EXPECT_EQ(darker.pixel(0, 0), qRgba(85, 0, 185, 255));
    EXPECT_EQ(qAlpha(darker.pixel(1, 0)), 0);
}
