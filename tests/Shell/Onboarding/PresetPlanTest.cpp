#include "Shell/Onboarding/PresetPlan.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using Shell::PresetControl;
using Shell::PresetPlan;
using Shell::PresetSetup;
using Shell::SetupPreset;
using SectionListText::preferences;
using SectionListText::text;

const QString allOff = QStringLiteral("network- system- volume- displays- disks- files- battery- clipboard- keyboard- "
                                      "controls- timer- devServers- containers- aiUsage- ssh-");

QString controlsText(const QList<PresetControl>& controls)
{
    QStringList words;
    for (PresetControl control : controls)
        words.append(Core::nameOf(control));
    return words.join(u' ');
}

TEST(PresetPlanTest, ThePresetJustAppliedChangesNothing)
{
    for (const SetupPreset& preset : SetupPreset::all()) {
        SCOPED_TRACE(preset.id.toStdString());
        const PresetPlan first = PresetPlan::make(preset, {preferences(allOff), {}, {}, {}, {}});
        QHash<PresetControl, bool> after;
        for (auto it = preset.controls.cbegin(); it != preset.controls.cend(); ++it)
            after.insert(it.key(), it.value());
        const PresetPlan again = PresetPlan::make(preset, {first.sections, after, {}, {}, {}});
        EXPECT_TRUE(again.changesNothing());
        EXPECT_EQ(again.sections, first.sections);
        EXPECT_TRUE(again.permissionNotes().isEmpty());
    }
}

TEST(PresetPlanTest, SectionsFollowThePersonsOrderAndUnavailableOnesKeepTheirState)
{
    struct Case {
        const char* name;
        SetupPreset preset;
        QString current;
        QSet<PanelSection> unavailable;
        QString sections, on, off;
    };
    const Case cases[] = {
        {"essential keeps the panel order", SetupPreset::essential(),
         QStringLiteral("network- system- volume+ clipboard+"), {},
         QStringLiteral("network+ system+ volume- clipboard+"), QStringLiteral("network system"),
         QStringLiteral("volume")},
        {"everything without Docker leaves containers alone", SetupPreset::everything(),
         QStringLiteral("containers- ssh- timer+"), {PanelSection::containers},
         QStringLiteral("containers- ssh+ timer+"), QStringLiteral("ssh"), QString()},
        {"an unavailable section that is on stays on", SetupPreset::diskAndCleanup(),
         QStringLiteral("containers+ disks-"), {PanelSection::containers}, QStringLiteral("containers+ disks+"),
         QStringLiteral("disks"), QString()},
        {"a section missing from the list is not added", SetupPreset::essential(), QStringLiteral("system- timer+"),
         {}, QStringLiteral("system+ timer-"), QStringLiteral("system"), QStringLiteral("timer")},
        {"developer from a sound and keyboard setup", SetupPreset::developer(),
         QStringLiteral("volume+ displays+ system- network- disks- files- battery- clipboard- keyboard+ controls- "
                        "timer- devServers- containers- aiUsage- ssh-"),
         {},
         QStringLiteral("volume- displays- system+ network+ disks+ files+ battery- clipboard+ keyboard- controls+ "
                        "timer- devServers+ containers+ aiUsage+ ssh+"),
         QStringLiteral("system network disks files clipboard controls devServers containers aiUsage ssh"),
         QStringLiteral("volume displays keyboard")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresetPlan plan = PresetPlan::make(c.preset, {preferences(c.current), {}, c.unavailable, {}, {}});
        EXPECT_EQ(text(plan.sections), c.sections);
        EXPECT_EQ(text(plan.sectionsOn), c.on);
        EXPECT_EQ(text(plan.sectionsOff), c.off);
    }
}

TEST(PresetPlanTest, SwitchesTheyMissCountAsOffAndUnnamedOnesAreLeftAlone)
{
    struct Case {
        const char* name;
        SetupPreset preset;
        QHash<PresetControl, bool> now;
        QString on;
    };
    const Case cases[] = {
        {"missing from the map", SetupPreset::essential(), {}, QStringLiteral("clipboardHistory")},
        {"already on", SetupPreset::essential(), {{PresetControl::clipboardHistory, true}}, QString()},
        {"developer, both off", SetupPreset::developer(),
         {{PresetControl::clipboardHistory, false}, {PresetControl::sensors, false}},
         QStringLiteral("clipboardHistory sensors")},
        {"storage names no switch", SetupPreset::diskAndCleanup(),
         {{PresetControl::clipboardHistory, true}, {PresetControl::sensors, false}}, QString()},
        {"audio names no switch", SetupPreset::audioAndDisplays(), {{PresetControl::clipboardHistory, true}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresetPlan plan = PresetPlan::make(c.preset, {preferences(allOff), c.now, {}, {}, {}});
        EXPECT_EQ(controlsText(plan.controlsOn), c.on);
        EXPECT_TRUE(plan.controlsOff.isEmpty());
    }
}

TEST(PresetPlanTest, NotesComeOnlyFromWhatIsSwitchedOnOnceEachSectionsFirst)
{
    const QString keyboardNote = QStringLiteral("Keyboard cleaning needs access to the input devices.");
    const QString clipboardNote = QStringLiteral("Clipboard note.");
    PresetSetup setup{preferences(QStringLiteral("keyboard- network- files- volume+")),
                      {},
                      {},
                      {{PanelSection::keyboard, keyboardNote}, {PanelSection::files, keyboardNote},
                       {PanelSection::volume, QStringLiteral("Volume note.")}},
                      {{PresetControl::clipboardHistory, clipboardNote}}};
    const PresetPlan everything = PresetPlan::make(SetupPreset::everything(), setup);
    EXPECT_EQ(everything.permissionNotes(), (QStringList{keyboardNote, clipboardNote}));

    // Switching the keyboard off, and volume already on, bring nothing.
    setup.sections = preferences(QStringLiteral("keyboard+ volume+"));
    setup.controls = {{PresetControl::clipboardHistory, true}};
    EXPECT_TRUE(PresetPlan::make(SetupPreset::audioAndDisplays(), setup).permissionNotes().isEmpty());
}

TEST(PresetPlanTest, TheFivePresetsInTheirOrderWithTheirIds)
{
    QStringList ids;
    for (const SetupPreset& preset : SetupPreset::all())
        ids.append(preset.id);
    EXPECT_EQ(ids, (QStringList{"essential", "developer", "disk", "audio", "everything"}));
    EXPECT_EQ(SetupPreset::everything().sections.size(), 15);
    EXPECT_EQ(SetupPreset::developer().sections.size(), 10);
}

} // namespace
