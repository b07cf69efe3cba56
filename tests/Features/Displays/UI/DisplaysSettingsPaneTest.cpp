#include "Features/Displays/UI/DisplaysSettingsPane.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsPicker.h"

#include <QLabel>

#include <gtest/gtest.h>

using Features::Displays::DisplaysSettingsPane;

TEST(DisplaysSettingsPane, TheStepShowsWithinItsChoicesAndIsSavedClamped)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    const QString key = QStringLiteral("displays.brightnessStep");
    const std::pair<std::optional<double>, QString> shown[] = {
        {std::nullopt, QStringLiteral("10%")}, {0.5, QStringLiteral("25%")}, {0.01, QStringLiteral("5%")},
        {0.2, QStringLiteral("20%")}};
    for (const auto& [stored, text] : shown) {
        if (stored)
            store.setObject(key, Platform::SettingsValue(*stored));
        else
            store.removeObject(key);
        DisplaysSettingsPane pane(defaults.rules(), {});
        EXPECT_EQ(pane.stepPicker()->currentText(), text) << stored.value_or(-1);
    }

    DisplaysSettingsPane pane(defaults.rules(), {});
    pane.stepPicker()->setCurrentIndex(3);
    emit pane.stepPicker()->activated(3);
    EXPECT_EQ(store.object(key)->toReal(), 0.25);
}

TEST(DisplaysSettingsPane, EachShortcutIsRecordedUnderItsOwnersName)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    QStringList asked;
    const UI::KeyedRecorder recorder = [&asked](QWidget* parent, const QString& key, const QString& owner,
                                                const std::optional<QString>&) {
        asked.append(key + QLatin1Char('=') + owner);
        return new QLabel(parent);
    };
    DisplaysSettingsPane pane(defaults.rules(), recorder);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("displays.brightnessUpShortcut=brightnessUpShortcut"),
                                  QStringLiteral("displays.brightnessDownShortcut=brightnessDownShortcut"),
                                  QStringLiteral("displays.allOnShortcut=displaysOnShortcut")}));
}
