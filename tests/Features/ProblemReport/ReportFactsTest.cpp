#include "Features/ProblemReport/ReportFacts.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/System/Fake/FakeMachineIdentity.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"

#include <gtest/gtest.h>

using Features::ProblemReport::ReportFacts;

namespace {

Shell::Control reportFactsSwitch(const QString& id, const QString& title, bool on)
{
    Shell::Control control{.id = id, .title = title, .summary = {}, .symbol = {}};
    control.isOn = [on] { return on; };
    return control;
}

} // namespace

// An alert's title reads as a fact ("Battery is low"): the report lists the
// alerts that are on apart from the other switches, as what they warn of.
TEST(ReportFacts, ListsTheAlertsApartFromTheOtherSwitches)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 0, [] {
        return QList<Shell::Control>{reportFactsSwitch("keepAwake", "Keep awake", true),
                                     reportFactsSwitch("sensors", "Read hardware sensors", false)};
    }});
    contributions.add(Shell::Contributions::Control{QStringLiteral("alerts"), 0, [] {
        return QList<Shell::Control>{reportFactsSwitch("battery.low", "Battery is low", true),
                                     reportFactsSwitch("cpu.high", "CPU has been busy", false),
                                     reportFactsSwitch("disk.free", "Disk is nearly full", true)};
    }});
    Platform::Fake::FakeMachineIdentity identity;
    identity.memory = 25'350'000'000ull; // 23.6 GiB

    const auto facts = ReportFacts::current(QStringLiteral("0.1.0 (1)"), identity, defaults, contributions);
    EXPECT_EQ(facts.appVersion, QStringLiteral("0.1.0 (1)"));
    EXPECT_EQ(facts.memory, Base::ByteFormatting::memorySize(25'350'000'000ull)) << "the System page's figure";
    EXPECT_EQ(facts.memory, QStringLiteral("24 GiB"));
    EXPECT_EQ(facts.controlsOn, QStringList{QStringLiteral("Keep awake")});
    EXPECT_EQ(facts.alertsOn, (QStringList{QStringLiteral("Battery is low"), QStringLiteral("Disk is nearly full")}));
}
