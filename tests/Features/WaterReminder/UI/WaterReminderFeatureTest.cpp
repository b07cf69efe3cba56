#include "Features/WaterReminder/UI/WaterReminderFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WaterReminder/UI/WaterCharacterView.h"
#include "Features/WaterReminder/UI/WaterReminderPresenter.h"
#include "Features/WaterReminder/UI/WaterReminderSettingsSection.h"
#include "Features/WaterReminder/WaterReminderCoordinator.h"
#include "Features/WaterReminder/WaterReminderScheduler.h"
#include "Features/WaterReminder/WaterReminderSettings.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Services/FocusState.h"
#include "Shell/Services/KeyboardCleaningState.h"
#include "Shell/Services/PresentationState.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::WaterReminder;

namespace {

// What the presentation, keyboard-cleaning and timer features would lend.
struct WaterStandIns : Shell::PresentationState, Shell::KeyboardCleaningState, Shell::FocusState {
    bool presenting = false;
    bool cleaning = false;
    bool focusing = false;
    bool isPresenting() const override { return presenting; }
    bool isCleaning() const override { return cleaning; }
    bool isFocusWorking() const override { return focusing; }
};

WaterSuppression::Readings waterFeatureReadings(const WaterReminderCoordinator& coordinator)
{
    std::optional<WaterSuppression::Readings> got;
    coordinator.readings([&got](const WaterSuppression::Readings& readings) { got = readings; });
    EXPECT_TRUE(eventually([&got] { return got.has_value(); }));
    return got.value_or(WaterSuppression::Readings{});
}

} // namespace

// Presenting, keyboard cleaning and a focus stretch are asked of the
// services their features lend, when a reminder is due; a build without
// them holds nothing back for them.
TEST(WaterReminderFeature, DueRemindersAskTheLentStatesOfOtherFeatures)
{
    TemporaryHome home;
    {
        FeatureTestContext alone;
        auto& water = alone.install<WaterReminderFeature>(alone.fakes(), alone.defaults());
        const WaterSuppression::Readings readings = waterFeatureReadings(water.coordinator());
        EXPECT_FALSE(readings.presenting || readings.keyboardCleaning || readings.focusWork);
    }
    FeatureTestContext features;
    WaterStandIns others;
    features.context().services.provide<Shell::PresentationState>(others);
    features.context().services.provide<Shell::KeyboardCleaningState>(others);
    features.context().services.provide<Shell::FocusState>(others);
    auto& water = features.install<WaterReminderFeature>(features.fakes(), features.defaults());
    for (int each = 0; each < 3; ++each) {
        others.presenting = each == 0;
        others.cleaning = each == 1;
        others.focusing = each == 2;
        const WaterSuppression::Readings readings = waterFeatureReadings(water.coordinator());
        EXPECT_EQ(readings.presenting, others.presenting) << each;
        EXPECT_EQ(readings.keyboardCleaning, others.cleaning) << each;
        EXPECT_EQ(readings.focusWork, others.focusing) << each;
    }
}

TEST(WaterReminderFeature, TheSwitchStartsTheScheduleAndStoppingRemovesTheFigure)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& water = features.install<WaterReminderFeature>(features.fakes(), features.defaults());
    Core::SettingsRules& rules = features.defaults().rules();

    const Shell::Contributions::Service* service = features.contributions().service(Shell::BackgroundService::waterReminder);
    ASSERT_TRUE(service && service->control.start && service->demandInput);
    const Shell::Contributions::Control* entry = nullptr;
    for (const Shell::Contributions::Control& control : features.contributions().controls())
        if (control.groupId == QStringLiteral("system") && control.position == 9)
            entry = &control;
    ASSERT_TRUE(entry);
    const QList<Shell::Control> switches = entry->make();
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches.first().id, QStringLiteral("waterReminder"));
    EXPECT_FALSE(switches.first().isOn());

    int reconciled = 0;
    service->control.start();
    EXPECT_TRUE(water.scheduler().isRunning());
    EXPECT_TRUE(water.coordinator().isInstalled()) << "installed before the first start";
    water.scheduler().onEnabledChanged = [&reconciled] { ++reconciled; };
    switches.first().setOn(true);
    EXPECT_TRUE(rules.read(WaterReminderSettings::enabled));
    EXPECT_EQ(reconciled, 1);

    water.presenter().play(false);
    EXPECT_TRUE(water.presenter().isShowing());
    service->control.stop();
    EXPECT_FALSE(water.scheduler().isRunning());
    EXPECT_FALSE(water.presenter().isShowing());
}

TEST(WaterReminderFeature, ThePaneStoresWholeHoursAndTellsTheScheduler)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& water = features.install<WaterReminderFeature>(features.fakes(), features.defaults());
    Core::SettingsRules& rules = features.defaults().rules();
    rules.write(WaterReminderSettings::intervalMinutes, 20);
    rules.write(WaterReminderSettings::startMinute, 570);
    const Shell::Contributions::SettingsPane* pane = features.contributions().settingsPane(Shell::SettingsPane::waterReminder);
    ASSERT_TRUE(pane && pane->make);
    std::unique_ptr<QWidget> view(pane->make());
    auto* section = dynamic_cast<WaterReminderSettingsSection*>(view.get());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->intervalPicker()->currentText(), QStringLiteral("1 hour"));
    EXPECT_EQ(section->startPicker()->currentData().toInt(), 9);
    EXPECT_EQ(rules.read(WaterReminderSettings::startMinute), 570) << "nothing stored until a choice";

    water.scheduler().start();
    water.scheduler().snooze(60);
    section->intervalPicker()->setCurrentIndex(section->intervalPicker()->findData(45));
    EXPECT_EQ(rules.read(WaterReminderSettings::intervalMinutes), 45);
    EXPECT_FALSE(water.scheduler().state()->snoozedUntil) << "the count restarted";

    section->startPicker()->setCurrentIndex(22);
    section->endPicker()->setCurrentIndex(6);
    EXPECT_EQ(rules.read(WaterReminderSettings::startMinute), 1320);
    EXPECT_EQ(rules.read(WaterReminderSettings::endMinute), 360);
    EXPECT_TRUE(section->footer()->text().endsWith(QStringLiteral("These hours run past midnight.")));
    shownPicture(*section, QSize(560, 0), QStringLiteral("water-reminder-pane-past-midnight.png"));
    section->startPicker()->setCurrentIndex(8);
    section->endPicker()->setCurrentIndex(8);
    EXPECT_TRUE(section->footer()->text().endsWith(QStringLiteral("The same hour for both means all day.")));
    shownPicture(*section, QSize(560, 0), QStringLiteral("water-reminder-pane-all-day.png"));

    // "Show It Now" previews even while off, and not over a figure on screen.
    section->showNowButton()->click();
    EXPECT_TRUE(water.presenter().isShowing());
    EXPECT_TRUE(water.presenter().isPreview());
    QWidget* panel = water.presenter().panel();
    section->showNowButton()->click();
    EXPECT_EQ(water.presenter().panel(), panel);
    water.scheduler().stop();
    water.presenter().dismiss();
}

TEST(WaterCharacterView, ScreenshotsOfTheFigure)
{
    const struct {
        const char* name;
        WaterCharacterPose pose;
        QSize size;
    } frames[] = {
        {"water-figure-walking.png", WaterCharacterPose::at(0.2), {112, 130}},
        {"water-figure-drinking.png", WaterCharacterPose::drink(0.45), {132, 160}},
        {"water-figure-celebrating.png", *WaterCharacterPose::leaving(WaterCharacterPose::drink(0.7), 0.3, true), {112, 130}},
        {"water-figure-still.png", WaterCharacterPose::still(0.5), {132, 160}},
    };
    for (const auto& frame : frames) {
        WaterCharacterView view;
        view.resize(frame.size);
        view.setPose(frame.pose);
        // Something is drawn, and not everywhere.
        const QImage image = view.frame();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, image.width() * image.height() / 10) << frame.name;
        EXPECT_LT(drawn, image.width() * image.height()) << frame.name;
        shownPicture(view, frame.size, QString::fromLatin1(frame.name));
    }
}
