#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/Displays/UI/DisplaySpeakerRow.h"
#include "Features/Displays/UI/DisplaysSection.h"
#include "Features/Displays/UI/KeyboardBacklightCard.h"
#include "Platform/Devices/Fake/FakeKeyboardBacklight.h"
#include "Support/DisplaysGround.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

using Features::Displays::DisplayBrightnessService;
using Features::Displays::DisplayPowerService;
using Features::Displays::DisplaySpeakerRow;
using Features::Displays::DisplaysSection;
using Features::Displays::KeyboardBacklightCard;
using Features::Displays::KeyboardBacklightService;
using Platform::DisplayOutput;

namespace {

// A built-in panel (40), a DDC/CI monitor with speakers (41) and two dimmed
// in software (42, 43).
struct DisplaysRig : DisplaysGround {
    Platform::Fake::FakeKeyboardBacklight light;
    KeyboardBacklightService keyboardLight{light};
    std::unique_ptr<DisplayBrightnessService> brightness;
    std::unique_ptr<DisplayPowerService> power;

    explicit DisplaysRig(bool withSpeakers = true)
    {
        platform.outputs().setOutputs({fakeDisplayOutput(40, "eDP-1", edidBytes("BOE", 3, 33), true),
                                       fakeDisplayOutput(41, "DP-1", ddcEdid), fakeDisplayOutput(42, "HDMI-1", plainEdid),
                                       fakeDisplayOutput(43, "DP-2", edidBytes("AOC", 4, 44))});
        platform.panelBacklight().setPresent(0.456);
        platform.ddc().setDisplays({plainEdid, ddcEdid});
        platform.ddc().setLevel(1, 0x10, {0x10, 0, 100, 50});
        if (withSpeakers)
            platform.ddc().setLevel(1, 0x62, {0x62, 0, 100, 25});
        brightness = std::make_unique<DisplayBrightnessService>(tick, platform, sleep, settings, dimming);
        power = std::make_unique<DisplayPowerService>(platform.outputs(), record, sleep);
    }
    bool listed(qsizetype count, bool speakers)
    {
        brightness->refresh();
        return eventually([&] {
            if (brightness->displays().size() != count || brightness->isProbing())
                return false;
            for (const Features::Displays::Display& display : brightness->displays())
                if (display.id == 41)
                    return display.brightness.has_value() && display.speakerVolume.has_value() == speakers;
            return true;
        });
    }
};

template <typename T> QList<T*> visibleIn(const QWidget& view, const QString& name)
{
    QList<T*> visible;
    for (T* child : view.findChildren<T*>(name))
        if (child->isVisibleTo(&view))
            visible.append(child);
    return visible;
}

QAbstractButton* powerButton(const QWidget& view, const QString& display)
{
    for (QAbstractButton* button : visibleIn<QAbstractButton>(view, QStringLiteral("powerButton")))
        if (button->accessibleName() == QStringLiteral("Turn ") + display + QStringLiteral(" off"))
            return button;
    return nullptr;
}

} // namespace

TEST(DisplaysSection, RowsMarksSpeakersAndTheSoftwareNote)
{
    DisplaysRig rig;
    rig.light.setPresent(0.125);
    KeyboardBacklightService keyboardLight(rig.light);
    ASSERT_TRUE(rig.listed(4, true));
    DisplaysSection view(*rig.brightness, *rig.power, keyboardLight);
    view.resize(360, 600);
    view.show();

    const QList<QLabel*> levels = visibleIn<QLabel>(view, QStringLiteral("displayLevel"));
    ASSERT_EQ(levels.size(), 4);
    EXPECT_EQ(levels[0]->text(), QStringLiteral("46%"));
    EXPECT_EQ(levels[1]->text(), QStringLiteral("50%"));
    QStringList marks;
    for (QLabel* mark : view.findChildren<QLabel*>(QStringLiteral("displayMark")))
        marks << (mark->isVisibleTo(&view) ? mark->text() : QString());
    EXPECT_EQ(marks, (QStringList{QString(), QString(), QStringLiteral("· Software"), QStringLiteral("· Software")}));
    // Dividers between blocks only.
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("displayDivider")).size(), 3);
    // One speaker row, under the DDC/CI monitor.
    const QList<DisplaySpeakerRow*> speakers = visibleIn<DisplaySpeakerRow>(view, QStringLiteral("speakerRow"));
    ASSERT_EQ(speakers.size(), 1);
    EXPECT_EQ(speakers[0]->symbol(), QStringLiteral("speaker.wave.1"));
    EXPECT_EQ(speakers[0]->findChild<QLabel*>(QStringLiteral("speakerLevel"))->text(), QStringLiteral("25%"));
    EXPECT_EQ(speakers[0]->slider()->accessibleName(), QStringLiteral("Screen DP-1 speaker volume"));
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("softwareCard")).size(), 1);
    EXPECT_EQ(visibleIn<QAbstractButton>(view, QStringLiteral("powerButton")).size(), 4);
    EXPECT_TRUE(visibleIn<QWidget>(view, QStringLiteral("powerCard")).isEmpty());
    // The keyboard light's card.
    EXPECT_TRUE(eventually(
        [&] { return view.findChild<QLabel*>(QStringLiteral("keyboardLightPercent"))->text() == QStringLiteral("13%"); }));
    // Sliders send every value for the row's display.
    const QList<UI::PanelLevelSlider*> sliders = visibleIn<UI::PanelLevelSlider>(view, QStringLiteral("brightnessSlider"));
    sliders[0]->edit(0.3);
    EXPECT_DOUBLE_EQ(*rig.platform.panelBacklight().level(), 0.3);
    speakers[0]->slider()->edit(0.6);
    EXPECT_TRUE(eventually([&] {
        const auto writes = rig.platform.ddc().writes();
        return !writes.isEmpty() && writes.last().code == 0x62 && writes.last().value == 60;
    }));
    view.findChild<UI::PanelLevelSlider*>(QStringLiteral("keyboardLightSlider"))->edit(0.5);
    EXPECT_TRUE(eventually([&] { return rig.light.sent().value(0) == 0.5; }));
    EXPECT_EQ(rig.light.askedOnGuiThread, 0);

    // One display off, and a refusal for another.
    powerButton(view, QStringLiteral("Screen DP-2"))->click();
    rig.platform.outputs().setRefusesSwitching(true);
    EXPECT_TRUE(eventually([&] { return visibleIn<QLabel>(view, QStringLiteral("displayLevel")).size() == 3; }));
    powerButton(view, QStringLiteral("Screen HDMI-1"))->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("offRow")).size(), 1);
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("powerRefusal")).size(), 1);
    shownPicture(view, QSize(360, 0), QStringLiteral("displays.png"));
}

TEST(DisplaysSection, SwitchingOffShowsTheOffRowsAndKeepsARefusal)
{
    DisplaysRig rig(false);
    ASSERT_TRUE(rig.listed(4, false));
    DisplaysSection view(*rig.brightness, *rig.power, rig.keyboardLight);
    view.show();
    // No keyboard light here: its card takes no space.
    EXPECT_FALSE(view.findChild<KeyboardBacklightCard*>()->isVisibleTo(&view));

    // A refusal with nothing off: the card holds only the refusal.
    rig.platform.outputs().setRefusesSwitching(true);
    powerButton(view, QStringLiteral("Screen HDMI-1"))->click();
    ASSERT_EQ(rig.power->off().size(), 0);
    EXPECT_EQ(view.powerRefusal(), QStringLiteral("Linux refused to turn Screen HDMI-1 off."));
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("powerCard")).size(), 1);
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("powerRefusal")).size(), 1);
    EXPECT_TRUE(visibleIn<QWidget>(view, QStringLiteral("offRow")).isEmpty());

    // A switch-off that works clears it and lists the display as off.
    rig.platform.outputs().setRefusesSwitching(false);
    powerButton(view, QStringLiteral("Screen HDMI-1"))->click();
    ASSERT_EQ(rig.power->off().size(), 1);
    EXPECT_FALSE(view.powerRefusal());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> off = visibleIn<QWidget>(view, QStringLiteral("offRow"));
    ASSERT_EQ(off.size(), 1);
    bool named = false;
    for (QLabel* label : off[0]->findChildren<QLabel*>())
        named |= label->text() == QStringLiteral("Screen HDMI-1 is off");
    EXPECT_TRUE(named);
    EXPECT_EQ(off[0]->findChild<QAbstractButton*>(QStringLiteral("turnOn"))->accessibleName(),
              QStringLiteral("Turn Screen HDMI-1 on"));
    EXPECT_EQ(visibleIn<QLabel>(view, QStringLiteral("powerNote")).value(0)->text(),
              QStringLiteral("Comes back on when the computer wakes, when the other display is unplugged, and when "
                             "Tessary quits."));
    EXPECT_TRUE(eventually([&] { return visibleIn<QLabel>(view, QStringLiteral("displayLevel")).size() == 3; }));

    // Another refusal shows beside the off row; "Turn On" leaves it in place.
    rig.platform.outputs().setRefusesSwitching(true);
    powerButton(view, QStringLiteral("Screen DP-1"))->click();
    EXPECT_EQ(view.powerRefusal(), QStringLiteral("Linux refused to turn Screen DP-1 off."));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.platform.outputs().setRefusesSwitching(false);
    visibleIn<QWidget>(view, QStringLiteral("offRow"))[0]->findChild<QAbstractButton*>(QStringLiteral("turnOn"))->click();
    EXPECT_TRUE(rig.power->off().isEmpty());
    EXPECT_EQ(view.powerRefusal(), QStringLiteral("Linux refused to turn Screen DP-1 off."));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visibleIn<QWidget>(view, QStringLiteral("powerRefusal")).size(), 1);
    EXPECT_TRUE(visibleIn<QWidget>(view, QStringLiteral("offRow")).isEmpty());
    EXPECT_TRUE(eventually([&] { return visibleIn<QLabel>(view, QStringLiteral("displayLevel")).size() == 4; }));

    // Without a driver that switches outputs, no row has a power button.
    rig.platform.outputs().setAvailable(false);
    DisplaysSection unavailable(*rig.brightness, *rig.power, rig.keyboardLight);
    EXPECT_TRUE(visibleIn<QAbstractButton>(unavailable, QStringLiteral("powerButton")).isEmpty());
}

TEST(DisplaysSection, NoDisplaysFoundAndADisplayNotYetRead)
{
    DisplaysRig rig;
    rig.platform.outputs().setOutputs({});
    rig.brightness->refresh();
    DisplaysSection view(*rig.brightness, *rig.power, rig.keyboardLight);
    view.show();
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("noDisplays"))->isVisibleTo(&view));
    EXPECT_TRUE(visibleIn<QWidget>(view, QStringLiteral("displayDivider")).isEmpty());
    EXPECT_TRUE(visibleIn<QWidget>(view, QStringLiteral("softwareCard")).isEmpty());
}
