#include "Features/Clipboard/UI/ClipboardSettingsPane.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"
#include "UI/Settings/AppListEditor.h"
#include "UI/Settings/SettingsPicker.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::Clipboard;

namespace {

struct ClipboardPaneRig {
    ClipboardPaneRig() { clipboard = &features.install<ClipboardFeature>(features.fakes(), features.defaults()); }

    std::unique_ptr<ClipboardSettingsPane> pane(ClipboardSettingsPane::Parts parts)
    {
        return std::make_unique<ClipboardSettingsPane>(std::move(parts));
    }
    ClipboardSettingsPane::Parts parts()
    {
        return {.settings = clipboard->settings(),
                .history = clipboard->history(),
                .autoClear = clipboard->autoClear(),
                .reconcile = [this] { ++reconciled; },
                .panelShortcutTaken = [this] { return taken; },
                .accessibilityTrusted = [this] { return trusted; },
                .installedApps = [] {
                    return QList<Shell::IgnoredApp>{{QStringLiteral("org.example.Zeta"), QStringLiteral("Zeta")},
                                                    {QStringLiteral("org.example.alpha"), QStringLiteral("alpha")}};
                }};
    }

    TemporaryHome home;
    FeatureTestContext features;
    ClipboardFeature* clipboard = nullptr;
    int reconciled = 0;
    bool taken = false;
    bool trusted = true;
};

} // namespace

TEST(ClipboardSettingsPane, ItsPaneSitsInTheToolsGroup)
{
    ClipboardPaneRig rig;
    const QList<Shell::Contributions::SettingsPane> panes = rig.features.contributions().settingsPanes();
    const auto pane = std::find_if(panes.cbegin(), panes.cend(), [](const auto& each) {
        return each.pane == Shell::SettingsPane::clipboard;
    });
    ASSERT_NE(pane, panes.cend());
    EXPECT_EQ(pane->group, Shell::SettingsPaneGroup::tools);
    const std::unique_ptr<QWidget> view(pane->make());
    EXPECT_TRUE(qobject_cast<ClipboardSettingsPane*>(view.get()));
}

TEST(ClipboardSettingsPane, TheHistorySwitchReconcilesAndTheAutoClearStoresNeverAsZero)
{
    ClipboardPaneRig rig;
    const auto pane = rig.pane(rig.parts());
    Core::SettingsRules& rules = rig.features.defaults().rules();
    pane->historySwitch()->setChecked(false);
    EXPECT_FALSE(rules.read(ClipboardSettings::Declared::historyEnabled));
    EXPECT_EQ(rig.reconciled, 1);

    EXPECT_EQ(pane->autoClearPicker()->currentText(), QStringLiteral("Never"));
    pane->autoClearPicker()->setCurrentIndex(2);
    emit pane->autoClearPicker()->activated(2);
    EXPECT_EQ(rules.read(ClipboardSettings::Declared::autoClearInterval), 300);
    pane->autoClearPicker()->setCurrentIndex(0);
    emit pane->autoClearPicker()->activated(0);
    EXPECT_EQ(rig.features.defaults().store().object(QStringLiteral("clipboard.autoClearInterval"))->toReal(), 0.0);
    for (const auto& [stored, read] : {std::pair{30.0, 60.0}, {100000.0, 86400.0}})  {
        rig.features.defaults().store().setObject(QStringLiteral("clipboard.autoClearInterval"),
                                                  Platform::SettingsValue(stored));
        EXPECT_EQ(rules.read(ClipboardSettings::Declared::autoClearInterval), read) << stored;
    }
}

TEST(ClipboardSettingsPane, TheWarningAndTheNoteFollowTheShortcutAndThePermission)
{
    ClipboardPaneRig rig;
    rig.trusted = false;
    rig.taken = true;
    const auto pane = rig.pane(rig.parts());
    EXPECT_TRUE(pane->accessNote());
    EXPECT_TRUE(pane->takenWarning()->isVisibleTo(pane.get()));
    rig.trusted = true;
    rig.taken = false;
    const auto granted = rig.pane(rig.parts());
    EXPECT_FALSE(granted->accessNote());
    EXPECT_FALSE(granted->takenWarning()->isVisibleTo(granted.get()));
}

TEST(ClipboardSettingsPane, TheStepperTrimsUnpinnedEntriesAtEachStep)
{
    ClipboardPaneRig rig;
    ClipboardHistoryService& history = rig.clipboard->history();
    for (int index = 0; index < 25; ++index)
        history.record({Core::Payload::text(QStringLiteral("copy %1").arg(index)), QStringLiteral("org.example.Editor"),
                        QStringLiteral("Editor")});
    ASSERT_EQ(history.entries().size(), 25);
    history.togglePin(history.entries().last().id);
    const auto pane = rig.pane(rig.parts());
    EXPECT_EQ(pane->keepStepper()->value(), 200);
    EXPECT_EQ(pane->keepStepper()->minimum(), 10);
    EXPECT_EQ(pane->keepStepper()->maximum(), 2000);
    pane->keepStepper()->setValue(10);
    EXPECT_EQ(rig.features.defaults().rules().read(ClipboardSettings::Declared::maxEntries), 10);
    EXPECT_EQ(history.entries().size(), 11) << "ten unpinned and the pinned one";
}

TEST(ClipboardSettingsPane, TheIgnoredAppsAreNamedSortedAndRemovedTogether)
{
    ClipboardPaneRig rig;
    rig.clipboard->settings().setIgnoredDesktopIDs({QStringLiteral("org.example.Zeta"), QStringLiteral("org.example.alpha"),
                                                   QStringLiteral("org.gone.App")});
    const auto pane = rig.pane(rig.parts());
    const QList<Shell::IgnoredApp> apps = pane->storedIgnoredApps();
    QStringList names;
    for (const Shell::IgnoredApp& app : apps)
        names.append(app.name);
    EXPECT_EQ(names, (QStringList{"alpha", "org.gone.App", "Zeta"})) << "by name, case ignored; a removed app by its id";

    QListWidget* list = pane->ignoredApps()->list();
    ASSERT_EQ(list->count(), 3);
    EXPECT_FALSE(pane->ignoredApps()->removeButton()->isEnabled());
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    pane->ignoredApps()->removeButton()->click();
    EXPECT_EQ(rig.clipboard->settings().ignoredDesktopIDs(), QSet<QString>{QStringLiteral("org.gone.App")});
    EXPECT_FALSE(pane->ignoredApps()->removeButton()->isEnabled());

    rig.clipboard->settings().setIgnoredDesktopIDs({});
    const auto empty = rig.pane(rig.parts());
    EXPECT_TRUE(empty->ignoredApps()->emptyLine()->isVisibleTo(empty.get()));
}

TEST(ClipboardSettingsPane, ThePollSliderRestartsARunningMonitorOnceLetGo)
{
    ClipboardPaneRig rig;
    ClipboardHistoryService& history = rig.clipboard->history();
    history.start();
    ASSERT_TRUE(history.isRunning());
    const auto pane = rig.pane(rig.parts());
    UI::SettingsSlider* poll = pane->pollSlider();
    EXPECT_EQ(poll->caption(), QStringLiteral("0.5s"));
    poll->slider()->setSliderDown(true);
    poll->slider()->setValue(poll->slider()->maximum());
    EXPECT_EQ(poll->caption(), QStringLiteral("5.0s"));
    EXPECT_EQ(rig.features.defaults().rules().read(ClipboardSettings::Declared::pollInterval), 5.0);
    EXPECT_TRUE(history.isRunning()) << "nothing restarts while dragging";
    poll->slider()->setSliderDown(false); // let go
    EXPECT_FALSE(history.isRunning());
    EXPECT_EQ(rig.reconciled, 1);
}
