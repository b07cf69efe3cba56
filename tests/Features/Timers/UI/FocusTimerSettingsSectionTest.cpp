#include "Features/Timers/UI/FocusTimerSettingsSection.h"

#include "Core/Automation/ShortcutRunner.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Timers/TimersSettings.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using Features::Timers::FocusTimerSettingsSection;
using Features::Timers::TimersSettings;
using FocusDeclared = TimersSettings::Declared;

namespace {

struct FocusPaneRig {
    FocusPaneRig()
    {
        for (const Core::SettingDeclaration& declared : TimersSettings::declarations())
            rules().store().removeObject(declared.key);
    }

    TemporaryHome home;
    FeatureTestContext features;
    TimersSettings settings{features.defaults()};

    Core::SettingsRules& rules() { return features.defaults().rules(); }
};

QStringList visibleTexts(const QWidget& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view))
            texts.append(label->text());
    }
    return texts;
}

} // namespace

TEST(FocusTimerSettingsSection, NeverStoresZeroAndHidesTheLength)
{
    FocusPaneRig rig;
    FocusTimerSettingsSection view(rig.settings, {});
    auto* every = view.findChild<QComboBox*>();
    auto* length = view.findChild<QSpinBox*>();
    EXPECT_EQ(every->currentText(), QStringLiteral("4 sessions"));
    EXPECT_EQ(rig.rules().store().object(FocusDeclared::focusLongBreakEvery.key), std::nullopt);
    every->setCurrentIndex(every->findText(QStringLiteral("Never")));
    EXPECT_EQ(rig.rules().read(FocusDeclared::focusLongBreakEvery), 0);
    EXPECT_FALSE(length->isVisibleTo(&view));
    every->setCurrentIndex(every->findText(QStringLiteral("3 sessions")));
    EXPECT_EQ(rig.rules().read(FocusDeclared::focusLongBreakEvery), 3);
    EXPECT_TRUE(length->isVisibleTo(&view));
    length->setValue(length->value() + 1000);
    EXPECT_EQ(rig.rules().read(FocusDeclared::focusLongBreakMinutes), 60);
    length->stepBy(1);
    EXPECT_EQ(length->value(), 60);
    length->setValue(0);
    EXPECT_EQ(length->value(), 5);
}

TEST(FocusTimerSettingsSection, WithoutAShortcutsToolTheLinuxSentenceStandsForTheWarnings)
{
    FocusPaneRig rig;
    rig.rules().write(FocusDeclared::focusStartShortcutName, QStringLiteral("Focus On"));
    FocusTimerSettingsSection view(rig.settings, [] { return std::optional<QStringList>(); });
    view.resize(520, 420);
    ASSERT_TRUE(eventually([&] { return visibleTexts(view).join(u' ').contains(Core::ShortcutRunner::noToolSentence()); }));
    for (const QString& text : visibleTexts(view))
        EXPECT_FALSE(text.startsWith(QStringLiteral("\u26A0"))) << text.toStdString();
    auto* every = view.findChild<QComboBox*>();
    every->setCurrentIndex(every->findText(QStringLiteral("4 sessions")));
    view.findChildren<QLineEdit*>().last()->setText(QStringLiteral(" Focus Off "));
    EXPECT_EQ(rig.rules().read(FocusDeclared::focusEndShortcutName), QStringLiteral(" Focus Off "));
    shownPicture(view, QSize(), QStringLiteral("focus-timer-pane.png"));
}
