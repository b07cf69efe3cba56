#include "Shell/Panel/PanelSectionSettlement.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SectionListText.h"
#include "Core/Settings/Rules.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/QtPrinters.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using Core::PanelSectionPreference;
using Shell::PanelSectionSettlement;

class PanelSectionSettlementTest : public ::testing::Test {
protected:
    void SetUp() override { sink.clear(); }

    Platform::Fake::FakeLogSink& sink = Platform::Fake::FakeBackends::installed().fakeLogSink();
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
};

struct AgeCase {
    std::optional<qint64> firstLaunchSecondsAgo;
    bool newInstallation;
};

TEST_F(PanelSectionSettlementTest, NothingStoredSettlesByTheAgeOfTheFirstLaunch)
{
    const AgeCase cases[] = {
        {std::nullopt, true}, {0, true}, {3599, true}, {3600, false}, {86400 * 400, false},
        {-60, true}, // a clock set back before the first launch
    };
    for (const AgeCase& c : cases) {
        Platform::Fake::FakeUserDefaults fresh;
        Core::Defaults settled{fresh};
        if (c.firstLaunchSecondsAgo)
            settled.recordFirstLaunchDate(now.addSecs(-*c.firstLaunchSecondsAgo));
        PanelSectionSettlement::settleInitialChoice(settled, false, now);
        EXPECT_TRUE(settled.hasStoredPanelSections());
        EXPECT_EQ(settled.panelSections(), c.newInstallation ? PanelSectionPreference::defaults()
                                                             : PanelSectionPreference::existingInstall(false))
            << c.firstLaunchSecondsAgo.value_or(-1);
    }
}

TEST_F(PanelSectionSettlementTest, AStoredChoiceIsKeptEvenWhenItDoesNotDecode)
{
    store.setObject(QStringLiteral("panel.sections"), QByteArray("not json"));
    PanelSectionSettlement::settleInitialChoice(defaults, true, now);
    EXPECT_EQ(store.data(QStringLiteral("panel.sections")), QByteArray("not json"));

    store.setObject(QStringLiteral("panel.sections"), QByteArray(R"([{"section":"servers","isEnabled":true}])"));
    PanelSectionSettlement::settleInitialChoice(defaults, true, now);
    EXPECT_EQ(SectionListText::text(defaults.panelSections().mid(0, 3)),
              QStringLiteral("devServers+ aiUsage+ containers+"));
}

TEST_F(PanelSectionSettlementTest, DockerCountsAsPresentWhenTheContainersSectionCanServe)
{
    defaults.recordFirstLaunchDate(now.addDays(-30));
    Shell::Contributions contributions;
    PanelSectionSettlement::settleInitialChoice(defaults, contributions, now);
    EXPECT_EQ(defaults.panelSections(), PanelSectionPreference::existingInstall(false)) << "no Containers feature";

    store.removeObject(QStringLiteral("panel.sections"));
    contributions.add(Shell::Contributions::PanelSection{.section = Core::PanelSection::containers, .isAvailable = [] { return true; }});
    PanelSectionSettlement::settleInitialChoice(defaults, contributions, now);
    EXPECT_EQ(defaults.panelSections(), PanelSectionPreference::existingInstall(true));
}

// The feature that brings a section names its retired switch; stored off,
// it turns the section off once and then reads on. A switch no section was
// brought with is left alone.
TEST_F(PanelSectionSettlementTest, ARetiredSwitchTurnsItsSectionOffOnceOnly)
{
    const Core::Setting<bool> disksSwitch{QStringLiteral("old.disksSwitch"), true, Core::Rules::switchValue()};
    const Core::Setting<bool> networkSwitch{QStringLiteral("old.networkSwitch"), true, Core::Rules::switchValue()};
    Shell::Contributions contributions;
    Shell::Contributions::PanelSection network{Core::PanelSection::network};
    network.retiredSwitch = networkSwitch;
    contributions.add(network);
    store.setObject(disksSwitch.key, false);
    store.setObject(networkSwitch.key, false);
    PanelSectionSettlement::settleInitialChoice(defaults, contributions, now);
    auto isOn = [this](Core::PanelSection section) {
        for (const PanelSectionPreference& preference : defaults.panelSections()) {
            if (preference.section == section)
                return preference.isEnabled;
        }
        return true;
    };
    EXPECT_FALSE(isOn(Core::PanelSection::network));
    EXPECT_TRUE(isOn(Core::PanelSection::disks));
    EXPECT_EQ(store.object(networkSwitch.key), Platform::SettingsValue(true));
    EXPECT_EQ(store.object(disksSwitch.key), Platform::SettingsValue(false));
    EXPECT_EQ(store.object(QStringLiteral("recentFiles.enabled")), Platform::SettingsValue(true));
    EXPECT_EQ(sink.messages(),
              QStringList{"Folded retired monitor switches into sections: disks true, network false, files true"});

    defaults.setPanelSections(PanelSectionPreference::setting(Core::PanelSection::network, true, defaults.panelSections()));
    PanelSectionSettlement::settleInitialChoice(defaults, contributions, now);
    EXPECT_TRUE(isOn(Core::PanelSection::network)) << "turning Network on again is not undone at the next launch";
    EXPECT_EQ(sink.messages().size(), 1);
}

} // namespace
