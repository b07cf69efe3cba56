#include "Features/Alerts/UI/AlertsSettingsView.h"

#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/AlertSettingsRows.h"
#include "Features/Alerts/UI/AlertThresholdRow.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/SettingsPicker.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using Features::Alerts::AlertService;
using Features::Alerts::AlertSettingsRows;
using Features::Alerts::AlertsSettingsView;
using Features::Alerts::AlertThresholdRow;

namespace {

class AlertsSettingsViewTest : public ::testing::Test {
protected:
    AlertThresholdRow* row(const QString& id) const
    {
        for (AlertThresholdRow* each : view.rows())
            if (each->id() == id)
                return each;
        return nullptr;
    }

    const Core::Threshold& stored(const QString& id) const { return *Core::Threshold::find(service.thresholds(), id); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeNotifier notifier;
    AlertService service{defaults.rules(), notifier, [] { return 0.0; }};
    int reconciles = 0;
    AlertsSettingsView view{service, [this] { ++reconciles; }};
};

} // namespace

// Which controls each built-in threshold shows while on: the slider only for
// an id of the range table, the picker only for a sustained reading, and the
// slider's bounds, unit and whole-number value.
TEST_F(AlertsSettingsViewTest, EachThresholdShowsItsOwnControls)
{
    struct Case {
        const char* id;
        bool slider;
        double lower;
        double upper;
        bool picker;
        const char* caption;
    };
    const Case cases[] = {
        {"battery.low", true, 5, 50, false, "20%"},
        {"disk.free", true, 3, 30, false, "10%"},
        {"memory.pressure", false, 0, 0, false, ""},
        {"cpu.high", true, 50, 99, true, "90%"},
        {"temperature.high", true, 70, 105, false, "95°C"},
        {"bluetooth.low", true, 5, 50, false, "20%"},
    };
    ASSERT_EQ(view.rows().size(), std::size(cases));
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.id);
        service.setEnabled(true, QString::fromLatin1(expected.id));
        AlertThresholdRow* shown = row(QString::fromLatin1(expected.id));
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->details()->isHidden());
        EXPECT_EQ(shown->slider() != nullptr, expected.slider);
        EXPECT_EQ(shown->durationPicker() != nullptr, expected.picker);
        EXPECT_FALSE(shown->status()->isHidden());
        if (shown->slider()) {
            EXPECT_EQ(shown->slider()->slider()->minimum(), 0);
            EXPECT_EQ(shown->slider()->slider()->maximum(), int(expected.upper - expected.lower));
            EXPECT_EQ(shown->slider()->caption(), QString::fromUtf8(expected.caption));
        }
    }
    EXPECT_EQ(AlertSettingsRows::range(QStringLiteral("memory.pressure")), std::nullopt);
    EXPECT_EQ(AlertSettingsRows::sliderValue({5, 50}, 20.6), 21);
    EXPECT_EQ(AlertSettingsRows::sliderValue({5, 50}, 80), 50);
    EXPECT_EQ(row(QStringLiteral("cpu.high"))->durationPicker()->currentText(), "5 minutes");
    EXPECT_EQ(row(QStringLiteral("cpu.high"))->toggle()->text(), "Above 90% for 5 minutes");
    EXPECT_EQ(row(QStringLiteral("memory.pressure"))->toggle()->text(), "Critical");
}

// The switch saves by id, hides the details at once and reconciles; the
// slider and the picker save by id and never reconcile; the slider saves
// only where it is let go.
TEST_F(AlertsSettingsViewTest, OnlyTheSwitchReconcilesAndTheSliderSavesWhenLetGo)
{
    AlertThresholdRow* cpu = row(QStringLiteral("cpu.high"));
    ASSERT_TRUE(cpu);
    EXPECT_TRUE(cpu->details()->isHidden());
    cpu->toggle()->click();
    EXPECT_TRUE(stored(QStringLiteral("cpu.high")).isEnabled);
    EXPECT_FALSE(cpu->details()->isHidden());
    EXPECT_EQ(reconciles, 1);

    QSlider* slider = cpu->slider()->slider();
    slider->setSliderDown(true);
    slider->setValue(30); // 80
    EXPECT_EQ(cpu->slider()->caption(), "80%");
    EXPECT_EQ(stored(QStringLiteral("cpu.high")).value, 90);
    slider->setSliderDown(false);
    EXPECT_EQ(stored(QStringLiteral("cpu.high")).value, 80);
    EXPECT_EQ(cpu->toggle()->text(), "Above 80% for 5 minutes");

    cpu->durationPicker()->setCurrentIndex(2);
    emit cpu->durationPicker()->activated(2);
    EXPECT_EQ(stored(QStringLiteral("cpu.high")).duration, 600);
    EXPECT_EQ(cpu->toggle()->text(), "Above 80% for 10 minutes");
    EXPECT_EQ(reconciles, 1);

    cpu->toggle()->click();
    EXPECT_FALSE(stored(QStringLiteral("cpu.high")).isEnabled);
    EXPECT_TRUE(cpu->details()->isHidden());
    EXPECT_EQ(reconciles, 2);
    // The rows are the same ones, shown again from the service.
    EXPECT_EQ(row(QStringLiteral("cpu.high")), cpu);
}

// The status line, and the warning only once the service failed to answer.
TEST_F(AlertsSettingsViewTest, StatusAndWarningFollowTheService)
{
    AlertThresholdRow* battery = row(QStringLiteral("battery.low"));
    EXPECT_EQ(battery->status()->text(), "Not being measured right now");
    service.record(QStringLiteral("battery.low"), 42);
    EXPECT_EQ(battery->status()->text(), "Now 42%");
    service.record(QStringLiteral("temperature.high"), 71.4);
    EXPECT_EQ(row(QStringLiteral("temperature.high"))->status()->text(), "Now 71°C");

    struct Case {
        bool reachable;
        bool answer;
        bool warned;
    };
    // Not asked yet, then allowed: only the note; no answer: the warning.
    EXPECT_TRUE(view.warning()->isHidden());
    for (const Case expected : {Case{true, true, false}, Case{true, false, true}}) {
        Platform::Fake::FakeNotifier other;
        other.reachable = expected.reachable;
        other.answer = expected.answer;
        AlertService alerts{defaults.rules(), other, [] { return 0.0; }};
        AlertsSettingsView shown{alerts, {}};
        EXPECT_TRUE(shown.warning()->isHidden());
        shown.rows().first()->testButton()->click();
        EXPECT_EQ(shown.warning()->isHidden(), !expected.warned);
        EXPECT_EQ(shown.warning()->text(), AlertSettingsRows::warning);
    }
}

// "Send a Test" posts under "<id>.test" whether the threshold is on or not,
// quoting only the threshold's own summary; without a notification service
// it posts nothing and the pane says why.
TEST_F(AlertsSettingsViewTest, SendATestPostsUnderTheTestIdentifier)
{
    row(QStringLiteral("disk.free"))->testButton()->click();
    ASSERT_EQ(notifier.posted.size(), 1);
    EXPECT_EQ(notifier.posted[0].key, "disk.free.test");
    EXPECT_EQ(notifier.posted[0].body, "This is a test. Tessary will say this when: Below 10%.");
    EXPECT_TRUE(view.warning()->isHidden());

    notifier.reachable = false;
    row(QStringLiteral("battery.low"))->testButton()->click();
    EXPECT_EQ(notifier.posted.size(), 1);
    EXPECT_FALSE(view.warning()->isHidden()) << "the click is answered on screen";
    EXPECT_EQ(view.warning()->text(), AlertSettingsRows::warning);
    EXPECT_TRUE(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(
        QStringLiteral("Test alert not shown: no notification server answers")));

    notifier.reachable = true;
    row(QStringLiteral("battery.low"))->testButton()->click();
    EXPECT_TRUE(view.warning()->isHidden());
}
