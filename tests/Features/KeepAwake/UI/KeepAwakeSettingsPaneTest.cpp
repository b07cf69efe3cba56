#include "Features/KeepAwake/UI/KeepAwakeSettingsPane.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Features/KeepAwake/UI/KeepAwakeFeature.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusItemTitle.h"
#include "Support/FeatureTestContext.h"
#include "UI/Settings/SettingsPicker.h"

#include <QCheckBox>
#include <QImage>
#include <QObject>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::KeepAwake;

namespace {

// The status item's mark as the feature sets it.
class MarkedTitle : public Shell::StatusItemTitle {
public:
    QSize traySlot() const override { return {}; }
    void setTitleImage(const QImage&) override {}
    void setToolTip(const QString&) override {}
    void setShowsAwake(bool awake) override { marked = awake; }
    void watchTraySlot(QObject*, std::function<void()>) override {}
    QObject* context() override { return &owner; }

    QObject owner;
    std::optional<bool> marked;
};

} // namespace

TEST(KeepAwakeSettingsPane, StartsAsAFreshInstallHasItAndSavesEachChoice)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    KeepAwakeService service{inhibitor, defaults};
    int opened = 0;
    KeepAwakeSettingsPane pane(service, defaults.rules(), [&opened] { ++opened; });
    EXPECT_EQ(pane.durationPicker()->currentText(), QStringLiteral("Until switched off"));
    EXPECT_FALSE(pane.displaySleep()->isChecked());
    EXPECT_TRUE(pane.mark()->isChecked());

    const QString key = QStringLiteral("keepAwake.duration");
    pane.durationPicker()->setCurrentIndex(6);
    emit pane.durationPicker()->activated(6);
    EXPECT_EQ(store.object(key)->toReal(), 28800.0);
    pane.durationPicker()->setCurrentIndex(7);
    emit pane.durationPicker()->activated(7);
    EXPECT_EQ(store.object(key)->toReal(), 0.0);

    for (const auto& [stored, read] : {std::pair{30.0, 60.0}, {100000.0, 86400.0}, {-4.0, 0.0}}) {
        store.setObject(key, Platform::SettingsValue(stored));
        EXPECT_EQ(defaults.rules().read(KeepAwakeSettings::Declared::duration), read) << stored;
    }

    pane.findChild<QPushButton*>()->click();
    EXPECT_EQ(opened, 1);
}

TEST(KeepAwakeSettingsPane, TheDisplayChoiceTakesARunningKeepAwakeAgainWithItsTimeLeft)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    QDateTime now = QDateTime::currentDateTimeUtc();
    KeepAwakeService service{inhibitor, defaults, [&now] { return now; }};
    KeepAwakeSettingsPane pane(service, defaults.rules(), {});

    pane.displaySleep()->setChecked(true);
    EXPECT_TRUE(inhibitor.holds.isEmpty()) << "with keep-awake off the switch only saves";

    service.activate(1800, false);
    now = now.addSecs(600);
    service.countDown();
    pane.displaySleep()->setChecked(false);
    EXPECT_EQ(inhibitor.held, true) << "the display is kept on again";
    EXPECT_EQ(service.secondsRemaining(), 1200);
    pane.displaySleep()->setChecked(true);
    EXPECT_EQ(inhibitor.held, false);
    EXPECT_EQ(service.secondsRemaining(), 1200);
}

TEST(KeepAwakeFeature, MarksTheStatusIconWhileOnUnlessTheDotIsSwitchedOff)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    auto& feature = features.install<KeepAwakeFeature>(fakes, features.defaults());
    MarkedTitle title;
    for (const Shell::Contributions::StatusItemReadouts& readouts : features.contributions().statusItemReadouts())
        if (readouts.attach)
            readouts.attach(title);
    EXPECT_EQ(title.marked, false);
    feature.service().activate(std::nullopt, false);
    EXPECT_EQ(title.marked, true);

    KeepAwakeSettingsPane pane(feature.service(), features.defaults().rules(), {});
    pane.mark()->setChecked(false);
    EXPECT_EQ(title.marked, false) << "the icon loses its dot at once";
    pane.mark()->setChecked(true);
    EXPECT_EQ(title.marked, true);
    feature.service().deactivate();
    EXPECT_EQ(title.marked, false);
}
