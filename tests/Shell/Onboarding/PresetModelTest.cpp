#include "Shell/Onboarding/PresetModel.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/Panel/PanelStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using Shell::PresetControl;
using Shell::SetupPreset;
using SectionListText::preferences;
using SectionListText::text;

// A settings window's preset model with the two switches a feature brings.
class PresetModelTest : public ::testing::Test, protected PanelStoreFixture {
protected:
    PresetModelTest()
    {
        for (PresetControl control : Shell::allPresetControls) {
            contributions.add(Shell::Contributions::PresetSwitch{
                control, [this, control] { return switches.value(control); },
                [this, control](bool on) {
                    switches.insert(control, on);
                    writes.append(Core::nameOf(control));
                }});
        }
        defaults.setPanelSections(preferences(QStringLiteral("system+ network+ battery+ clipboard+ controls+ volume- "
                                                             "displays- disks- files- keyboard- timer- devServers- "
                                                             "containers- aiUsage- ssh-")));
        store.post();
        posts.clear();
        logs().clear();
    }

    static Platform::Fake::FakeLogSink& logs() { return Platform::Fake::FakeBackends::installed().fakeLogSink(); }

    QHash<PresetControl, bool> switches{{PresetControl::clipboardHistory, true}, {PresetControl::sensors, false}};
    QStringList writes;
    QSignalSpy posts{&store, &Shell::PanelSectionStore::didChange};
    int reconciles = 0;
    Shell::PanelSettingsModel settings{defaults, model, store, [this] { ++reconciles; }};
    Shell::PresetModel presets{settings, contributions};
};

TEST_F(PresetModelTest, APlanThatChangesNothingWritesNothingYetLogs)
{
    presets.apply(presets.plan(SetupPreset::essential()));
    EXPECT_EQ(posts.count(), 0);
    EXPECT_EQ(reconciles, 0);
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_TRUE(logs().messages().contains(QStringLiteral("Applied the essential preset: 0 sections on, 0 off")));
}

TEST_F(PresetModelTest, AClipboardOnlyPlanLeavesTheSectionsUnwritten)
{
    switches.insert(PresetControl::clipboardHistory, false);
    const Shell::PresetPlan plan = presets.plan(SetupPreset::essential());
    EXPECT_EQ(plan.controlsOn, QList<PresetControl>{PresetControl::clipboardHistory});
    presets.apply(plan);
    EXPECT_EQ(posts.count(), 0);
    EXPECT_EQ(writes, QStringList{QStringLiteral("clipboardHistory")});
    EXPECT_TRUE(switches.value(PresetControl::clipboardHistory));
}

TEST_F(PresetModelTest, ContainersWithoutDockerKeepTheirStateAndTheSnapshotWins)
{
    const Shell::PresetPlan plan = presets.plan(SetupPreset::developer());
    EXPECT_FALSE(plan.sectionsOn.contains(PanelSection::containers));
    // A change on the panel after Review is replaced by the plan's list.
    settings.setSection(PanelSection::timer, true);
    presets.apply(plan);
    EXPECT_EQ(text(defaults.panelSections()), text(plan.sections));
    EXPECT_EQ(writes, QStringList{QStringLiteral("sensors")});
    EXPECT_TRUE(logs().messages().contains(QStringLiteral("Applied the developer preset: 5 sections on, 1 off")));
}

} // namespace
