#include "Features/Clipboard/ClipboardControls.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/ControlRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardFeature;
using Declared = Features::Clipboard::ClipboardSettings::Declared;

namespace {

struct ClipboardControlsRig {
    ClipboardControlsRig() { features.install<ClipboardFeature>(features.fakes(), features.defaults()); }

    QList<Shell::ControlGroup> groups() const { return Shell::ControlCatalogue(features.contributions()).groups(false); }
    Shell::Control control(const QString& id) const
    {
        const QList<Shell::ControlGroup> built = groups();
        const Shell::Control* found = findControl(built, id);
        return found ? *found : Shell::Control{};
    }

    TemporaryHome home;
    mutable FeatureTestContext features;
};

} // namespace

TEST(ClipboardControls, TheClipboardGroupHoldsItsSixSwitchesAsTheTableHasThem)
{
    ClipboardControlsRig rig;
    const QList<Shell::ControlGroup> groups = rig.groups();
    const Shell::ControlGroup* clipboard = findGroup(groups, QStringLiteral("clipboard"));
    ASSERT_TRUE(clipboard);
    const QList<ControlRow> expected{
        {"clipboard.history", "Clipboard history", "Keeps what you copy, on this computer, so you can get it back.",
         "doc.on.clipboard"},
        {"clipboard.plainText", "Plain-text paste shortcut", "One shortcut pastes what you copied with its formatting removed.",
         "textformat"},
        {"clipboard.autoClear", "Empty the clipboard after a while",
         "For the password still sitting there an hour later. Five minutes here; Clipboard settings have the other "
         "lengths.",
         "clock.arrow.circlepath"},
        {"clipboard.clearOnSleep", "Empty it when the computer sleeps", "Nothing copied is left on the clipboard overnight.",
         "moon"},
        {"clipboard.cleanURLs", "Remove tracking from copied links",
         "Drops utm_ and advertising click ids, and leaves anything it is unsure about.", "link"},
        {"clipboard.retention", "Forget old clipboard entries",
         "Unpinned entries go a week after they were last used. Clipboard settings have the other lengths.",
         "calendar.badge.clock"},
    };
    ASSERT_EQ(clipboard->controls.size(), expected.size());
    for (qsizetype index = 0; index < expected.size(); ++index)
        EXPECT_EQ(rowOf(clipboard->controls[index]), expected[index]);
}

// History is on when never set, and asks for its panel section while that
// is hidden; the plain-text shortcut asks for one in the Clipboard pane.
TEST(ClipboardControls, HistoryAsksForItsSectionAndPlainTextForAShortcut)
{
    ClipboardControlsRig rig;
    Core::Defaults& defaults = rig.features.defaults();
    EXPECT_TRUE(rig.control(QStringLiteral("clipboard.history")).isOn());
    EXPECT_EQ(rig.control(QStringLiteral("clipboard.history")).requirement, std::nullopt);
    defaults.setPanelSections(
        Core::PanelSectionPreference::setting(Core::PanelSection::clipboard, false, defaults.panelSections()));
    EXPECT_EQ(rig.control(QStringLiteral("clipboard.history")).requirement,
              QStringLiteral("Switch on the Clipboard section first"));
    rig.control(QStringLiteral("clipboard.history")).setOn(false);
    EXPECT_FALSE(defaults.rules().read(Declared::historyEnabled));

    const Shell::Control plainText = rig.control(QStringLiteral("clipboard.plainText"));
    EXPECT_EQ(plainText.requirement, QStringLiteral("Needs a shortcut"));
    EXPECT_EQ(plainText.fixPane, Shell::SettingsPane::clipboard);
    EXPECT_FALSE(plainText.isOn());
}

// Switching auto clear or retention on always picks five minutes and a
// week, whatever length was chosen before; off stores 0.
TEST(ClipboardControls, AutoClearAndRetentionSwitchOnToTheirShortLengths)
{
    ClipboardControlsRig rig;
    Platform::UserDefaults& store = rig.features.defaults().store();
    struct Case {
        QString id;
        QString key;
        Platform::SettingsValue before;
        double on;
    };
    const Case cases[] = {
        {QStringLiteral("clipboard.autoClear"), Declared::autoClearInterval.key, 3600.0, 300},
        {QStringLiteral("clipboard.retention"), Declared::retentionDays.key, 30, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const Shell::Control control = rig.control(c.id);
        EXPECT_FALSE(control.isOn());
        store.setObject(c.key, c.before);
        EXPECT_TRUE(control.isOn());
        control.setOn(true);
        EXPECT_EQ(store.real(c.key), c.on);
        control.setOn(false);
        EXPECT_EQ(store.real(c.key), 0);
        EXPECT_FALSE(control.isOn());
    }
}

TEST(ClipboardControls, ClearOnSleepAndCleanLinksWriteTheirKeys)
{
    ClipboardControlsRig rig;
    Core::SettingsRules& rules = rig.features.defaults().rules();
    rig.control(QStringLiteral("clipboard.clearOnSleep")).setOn(true);
    rig.control(QStringLiteral("clipboard.cleanURLs")).setOn(true);
    EXPECT_TRUE(rules.read(Declared::clearsOnSleep));
    EXPECT_TRUE(rules.read(Declared::cleansTrackingParameters));
    EXPECT_TRUE(rig.control(QStringLiteral("clipboard.cleanURLs")).isOn());
}
