#include "Features/Input/UI/InputSourceSettingSection.h"
#include "Features/Input/UI/KeyboardCleaningSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Features::Input;

TEST(KeyboardCleaningSettingsSection, DurationsReadInMinutesAndSeconds)
{
    const std::pair<double, QString> cases[] = {
        {15, QStringLiteral("15s")}, {45, QStringLiteral("45s")},  {59.4, QStringLiteral("59s")},
        {59.5, QStringLiteral("1m")}, {60, QStringLiteral("1m")},  {90, QStringLiteral("1m 30s")},
        {135, QStringLiteral("2m 15s")}, {600, QStringLiteral("10m")},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(KeyboardCleaningSettingsSection::duration(seconds), text) << seconds;
}

TEST(KeyboardCleaningSettingsSection, LoadsTheTimeoutWithinItsRangeAndSavesWhatIsSet)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Core::SettingsRules& rules = defaults.rules();
    const std::pair<double, QString> stored[] = {
        {0, QStringLiteral("1m 30s")}, {-5, QStringLiteral("1m 30s")}, {1000, QStringLiteral("10m")}, {5, QStringLiteral("15s")}};
    for (const auto& [seconds, shown] : stored) {
        store.setObject(QStringLiteral("keyboardCleaning.timeout"), Platform::SettingsValue(seconds));
        KeyboardCleaningSettingsSection section({.rules = rules});
        EXPECT_EQ(section.timeout()->caption(), shown) << seconds;
    }

    store.removeObject(QStringLiteral("keyboardCleaning.timeout"));
    KeyboardCleaningSettingsSection section({.rules = rules});
    EXPECT_EQ(section.timeout()->caption(), QStringLiteral("1m 30s"));
    EXPECT_TRUE(section.mediaKeys()->isChecked()) << "media keys are blocked unless switched off";
    section.timeout()->slider()->setValue(section.timeout()->slider()->maximum());
    EXPECT_EQ(store.object(QStringLiteral("keyboardCleaning.timeout"))->toReal(), 600.0);
    section.mediaKeys()->setChecked(false);
    EXPECT_FALSE(rules.read(InputSettings::keyboardCleaningBlocksMediaKeys));
}

TEST(KeyboardCleaningSettingsSection, ShowsTheAccessNoteOnlyWhileTheKeyboardCannotBeLocked)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    const auto recorder = [](QWidget* parent) { return new QLabel(QStringLiteral("recorder"), parent); };
    KeyboardCleaningSettingsSection granted({.rules = defaults.rules(), .recorder = recorder});
    EXPECT_EQ(granted.form()->rowCount(), 3) << "shortcut, unlock after, media keys";
    KeyboardCleaningSettingsSection refused(
        {.rules = defaults.rules(),
         .recorder = recorder,
         .accessNote = [](QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("note"), parent); }});
    EXPECT_EQ(refused.form()->rowCount(), 4);
    EXPECT_EQ(refused.footerText(),
              QStringLiteral("The keyboard always comes back by itself after at most ten minutes, even if the overlay "
                             "cannot be clicked."));
}

TEST(InputSourceSettingSection, CountsTheSourcesAndSwitchesTheBadgeThroughTheLauncher)
{
    EXPECT_TRUE(InputSourceSettingSection::footer(1).startsWith(QStringLiteral("1 keyboard input source is enabled.")));
    EXPECT_TRUE(InputSourceSettingSection::footer(0).startsWith(QStringLiteral("0 keyboard input sources are enabled.")));
    EXPECT_TRUE(InputSourceSettingSection::footer(2).startsWith(QStringLiteral("2 keyboard input sources are enabled.")));

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int reconciled = 0;
    InputSourceSettingSection section(2, defaults.rules(), [&reconciled] { ++reconciled; });
    EXPECT_FALSE(section.badgeSwitch()->isChecked());
    EXPECT_EQ(reconciled, 0) << "nothing is told when the section first shows";
    section.badgeSwitch()->setChecked(true);
    EXPECT_TRUE(defaults.rules().read(InputSettings::inputSourceShowsHUD));
    EXPECT_EQ(reconciled, 1);
}
