#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Settings/Records/SectionListText.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/InputTexts.h"
#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/Input/UI/KeyboardSection.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeInputBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Onboarding/SetupPreset.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Support/ContributedRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "UI/FeatureContext.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalBlocker>

using namespace Features::Input;

TEST(KeyboardSection, ItsButtonHidesThePanelThenStartsOrStopsAsCleaningIsWhenItRuns)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    InputFeature& input = features.install<InputFeature>(fakes, features.core(), features.defaults());
    KeyboardCleaningService& cleaning = input.cleaning();
    const Shell::Contributions::PanelSection* entry = features.contributions().panelSection(Core::PanelSection::keyboard);
    ASSERT_TRUE(entry && entry->make);
    EXPECT_EQ(entry->tile().status, QStringLiteral("Lock to clean"));

    UI::MainPanelController& panel = features.context().panel.controller();
    panel.show(QRect(0, 0, 20, 20), false);
    ASSERT_TRUE(panel.isVisible());
    std::unique_ptr<QWidget> made(entry->make());
    auto* view = qobject_cast<KeyboardSection*>(made.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->button()->text(), QStringLiteral("Clean keyboard"));
    EXPECT_EQ(view->button()->symbol(), QStringLiteral("keyboard.badge.eye"));
    EXPECT_FALSE(view->shortcut()->isVisibleTo(view));
    EXPECT_EQ(view->timeoutNote()->text(), QStringLiteral("Unlocks itself after 90 seconds"));

    view->button()->click();
    EXPECT_FALSE(panel.isVisible());
    ASSERT_TRUE(cleaning.isActive());
    EXPECT_EQ(view->button()->text(), QStringLiteral("Unlock keyboard"));
    EXPECT_EQ(view->button()->symbol(), QStringLiteral("lock.open"));
    view->button()->click();
    EXPECT_FALSE(cleaning.isActive());
    EXPECT_EQ(view->button()->text(), QStringLiteral("Clean keyboard"));

    // Started elsewhere while the label could not follow: the press still stops it.
    {
        const QSignalBlocker unheard(cleaning);
        cleaning.start();
    }
    ASSERT_EQ(view->button()->text(), QStringLiteral("Clean keyboard"));
    view->button()->click();
    EXPECT_FALSE(cleaning.isActive());
}

TEST(KeyboardSection, ReadsTheTimeoutAndShortcutAtEachDraw)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    InputFeature& input = features.install<InputFeature>(fakes, features.core(), features.defaults());
    Core::Defaults& defaults = features.defaults();
    KeyboardSection view(input.cleaning(), defaults, [] {});
    for (const auto& [stored, note] : {std::pair{0.0, "90"}, {-5.0, "90"}, {10.0, "15"}, {601.0, "600"}, {37.9, "37"}}) {
        defaults.rules().write(InputSettings::keyboardCleaningTimeout, stored);
        view.show();
        view.hide();
        EXPECT_EQ(view.timeoutNote()->text(), QStringLiteral("Unlocks itself after %1 seconds").arg(QLatin1String(note)));
    }
    Core::GlobalShortcut shortcut;
    shortcut.keyCode = 40;
    shortcut.carbonModifiers = Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey;
    shortcut.character = QStringLiteral("k");
    defaults.setShortcut(shortcut, InputSettings::keyboardCleaningShortcutKey);
    view.show();
    EXPECT_TRUE(view.shortcut()->isVisibleTo(&view));
    EXPECT_EQ(view.shortcut()->text(), QStringLiteral("Ctrl+Alt+K"));
    input.cleaning().start();
    shownPicture(view, QSize(360, 0), QStringLiteral("keyboard-section.png"));
    input.cleaning().stop();
}

// The palette's tools row of keyboard cleaning follows its state when made,
// flips it as it is when run, and needs the devices only to start.
TEST(KeyboardSection, TheToolsRowFollowsCleaningAndOnlyStartingNeedsTheDevices)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    InputFeature& input = features.install<InputFeature>(fakes, features.core(), features.defaults());
    KeyboardCleaningService& cleaning = input.cleaning();
    const auto row = [&features] {
        return contributedRow(features.contributions(), Shell::PaletteSlot::tools, QStringLiteral("keyboard.clean"));
    };
    ASSERT_TRUE(row());
    EXPECT_EQ(row()->title(), QStringLiteral("Clean the keyboard"));
    EXPECT_EQ(row()->group(), QStringLiteral("Tools"));

    fakes.input().inputRemapping().access = false;
    EXPECT_TRUE(row()->requirement().has_value()) << "starting needs the keyboard devices";
    fakes.input().inputRemapping().access = true;
    EXPECT_EQ(row()->requirement(), std::nullopt);

    const Shell::Action clean = *row();
    clean.run()();
    ASSERT_TRUE(cleaning.isActive());
    fakes.input().inputRemapping().access = false;
    EXPECT_EQ(row()->title(), QStringLiteral("Unlock the keyboard"));
    EXPECT_EQ(row()->requirement(), std::nullopt) << "a running cleaning can always be ended";
    // A row made while it was off still flips the state of the moment it runs.
    clean.run()();
    EXPECT_FALSE(cleaning.isActive());
}

// A preset that brings the keyboard section says what cleaning needs while
// the input devices are not given, and nothing once they are.
TEST(KeyboardSection, APresetThatBringsItNamesTheInputDevicesWhileTheyAreNotGiven)
{
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "given" : "not given");
        Platform::Fake::FakeBackends fakes;
        fakes.input().inputRemapping().access = given;
        FeatureTestContext features{fakes};
        features.install<InputFeature>(fakes, features.core(), features.defaults());
        features.defaults().setPanelSections(SectionListText::preferences(QStringLiteral("keyboard-")));
        UI::MainPanel& panel = features.context().panel;
        Shell::PanelSettingsModel sections(features.defaults(), panel.model(), panel.sectionStore(), [] {});
        const Shell::PresetModel presets(sections, features.contributions());
        const QStringList notes = presets.plan(Shell::SetupPreset::everything()).permissionNotes();
        EXPECT_EQ(notes.contains(InputTexts::presetNote()), !given) << notes.join(u'|').toStdString();
    }
    EXPECT_TRUE(InputTexts::presetNote().contains(QStringLiteral("tessary-grant-input-access")));
}

// The note on the keyboard devices is ticked only while the access is given.
TEST(KeyboardSection, TheDeviceNoteIsTickedOnlyWhileTheAccessIsGiven)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    InputFeature& input = features.install<InputFeature>(fakes, features.core(), features.defaults());
    for (const bool given : {false, true}) {
        fakes.input().inputRemapping().access = given;
        KeyboardSection section(input.cleaning(), features.defaults(), [] {});
        section.show();
        EXPECT_EQ(section.findChild<QLabel*>(QStringLiteral("accessGiven"))->isVisibleTo(&section), given);
        EXPECT_EQ(section.findChild<QLabel*>(QStringLiteral("accessMissing"))->isVisibleTo(&section), !given);
        EXPECT_EQ(section.findChild<QLabel*>(QStringLiteral("accessNote"))->text().contains(QStringLiteral("not given")),
                  !given);
    }
}
