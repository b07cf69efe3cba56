#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "SettingVariant.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Platform::PropertyListValue;
using Platform::Linux::FileUserDefaults;

namespace {

using Reading = std::pair<QString, std::function<QVariant(const Core::Defaults&)>>;

#define READING(accessor) Reading{QStringLiteral(#accessor), [](const Core::Defaults& d) { return variantOf(d.accessor()); }}

const QStringList singleShortcutKeys{
    "palette.selectionShortcut", "mixer.outputDeviceCycleShortcut", "mixer.microphoneMuteShortcut",
    "displays.brightnessUpShortcut", "displays.brightnessDownShortcut", "displays.allOnShortcut",
    "presentation.shortcut", "clipboard.panelShortcut", "clipboard.plainTextPasteShortcut", "scratchpad.shortcut",
    "shelf.shortcut", "capture.areaShortcut", "capture.windowShortcut", "capture.screenShortcut",
    "capture.recordShortcut", "capture.scrollingShortcut", "keyboardCleaning.shortcut", "menuBarSections.shortcut",
    "switcher.shortcut", "windows.maximiseShortcut", "windows.restoreShortcut", "hub.shortcut", "radial.shortcut",
};
const QStringList shortcutMapKeys{"windows.positionShortcuts", "windows.displayShortcuts", "input.buttonShortcuts"};
const QStringList priorityKeys{"mixer.priority.outputs", "mixer.priority.inputs"};

QList<Reading> everySetting()
{
    QList<Reading> readings{
        READING(commandPaletteShortcut), READING(panelSections), READING(panelShowsDisplaySlider),
        READING(panelShowsSoundSlider), READING(menuBarModules), READING(menuBarOrder), READING(menuBarOptions),
        READING(menuBarAutoHideDelay), READING(keepAwakeShowsInMenuBar), READING(mainWindowCollapsedGroups),
        READING(whatsNewLastSeenBuild), READING(firstLaunchDate), READING(customWebSearches), READING(webSearches),
        READING(disabledBookmarkBrowsers), READING(actionHistory), READING(mediaAutomationGranted),
        READING(automationEnabled), READING(sensorsEnabled), READING(disksEnabled), READING(networkMonitorEnabled),
        READING(recentFilesEnabled), READING(alertThresholds), READING(notchHubHidesInFullScreen),
        READING(notchHubControls), READING(radialMenuWedgeCount), READING(shelfPinned), READING(quitOnCloseApps),
        READING(focusWorkMinutes), READING(focusBreakMinutes), READING(focusLongBreakMinutes),
        READING(focusLongBreakEvery), READING(waterIntervalMinutes), READING(waterStartMinute),
        READING(waterEndMinute), READING(clipboardHistoryEnabled), READING(clipboardPasteOnSelect),
        READING(clipboardIgnoreConcealed), READING(clipboardIgnoreSecretLooking),
        READING(clipboardIgnoreDuringSecureInput), READING(clipboardIgnoredBundleIDs),
        READING(clipboardRetentionDays), READING(keyDebounceKeys), READING(superKeyModifiers),
        READING(quitProtectionApps), READING(greenButtonExcludedApps), READING(mouseSideButtonsExcludedApps),
        READING(inputSavedKeyMapping), READING(inputSavedMouseLinearScaling),
        READING(keyboardCleaningBlocksMediaKeys), READING(appVolumes), READING(appOutputDevices),
        READING(headphoneGuardLevel), READING(softwareBrightness), READING(brightnessStep),
        READING(displaysTurnedOff), READING(presentationHidesDesktop), READING(presentationKeepsAwake),
        READING(presentationHidesMenuBarIcons), READING(presentationPausesClipboard),
        READING(savedSystemProxy),
    };
    for (const QString& key : singleShortcutKeys)
        readings.append({key, [key](const Core::Defaults& d) { return variantOf(d.shortcut(key)); }});
    for (const QString& key : shortcutMapKeys)
        readings.append({key, [key](const Core::Defaults& d) { return variantOf(d.shortcutMap(key)); }});
    for (const QString& key : priorityKeys)
        readings.append({key, [key](const Core::Defaults& d) { return variantOf(d.priorityList(key)); }});
    return readings;
}

QVariantList read(const Core::Defaults& defaults)
{
    QVariantList values;
    for (const auto& [name, reading] : everySetting())
        values.append(reading(defaults));
    return values;
}

// A value other than the default for every setting, written the way the
// application writes it: through a setter, or straight into the store.
void changeEverySetting(Core::Defaults& d)
{
    Platform::UserDefaults& store = d.store();
    for (const char* key : {"panel.showsDisplaySlider", "panel.showsSoundSlider", "keepAwake.showsInMenuBar",
                            "automation.enabled", "sensors.enabled", "disks.enabled", "network.monitorEnabled",
                            "recentFiles.enabled", "notchHub.hidesInFullScreen", "clipboard.historyEnabled",
                            "clipboard.pasteOnSelect", "clipboard.ignoreConcealed", "clipboard.ignoreSecretLooking",
                            "clipboard.ignoreDuringSecureInput", "keyboardCleaning.blocksMediaKeys",
                            "presentation.hidesDesktop", "presentation.keepsAwake", "presentation.hidesMenuBarIcons",
                            "presentation.pausesClipboard"})
        store.setObject(QString::fromUtf8(key), false);
    store.setObject(QStringLiteral("shelf.pinned"), true);
    const QList<std::pair<const char*, PropertyListValue>> plain{
        {"menuBarSections.autoHideDelay", 45.5},
        {"mainWindow.collapsedGroups", QStringList{"Storage"}},
        {"whatsNew.lastSeenBuild", 42},
        {"palette.actionHistory", PropertyListValue::Dictionary{{QStringLiteral("app.quit"), 1700000000.25}}},
        {"palette.mediaAutomationGranted", QStringList{"org.music"}},
        {"notchHub.controls", QStringList{"keepAwake", "darkMode"}},
        {"radial.wedgeCount", 6},
        {"quitOnClose.apps", QStringList{"org.gnome.TextEditor"}},
        {"timer.focusWorkMinutes", 50},
        {"timer.focusBreakMinutes", 10},
        {"timer.focusLongBreakMinutes", 20},
        {"timer.focusLongBreakEvery", 3},
        {"water.intervalMinutes", 30},
        {"water.startMinute", 480},
        {"water.endMinute", 1200},
        {"clipboard.retentionDays", 7},
        {"input.keyDebounceKeys", PropertyListValue::Array{qint64(0), qint64(53)}},
        {"input.superKeyModifiers", QStringLiteral("commandOption")},
        {"input.quitProtectionApps", QStringList{"firefox"}},
        {"input.greenButtonExcludedApps", QStringList{"org.gimp.GIMP"}},
        {"input.sideButtonsExcludedApps", QStringList{"steam"}},
        {"mixer.appOutputDevices", PropertyListValue::Dictionary{{QStringLiteral("firefox"), QStringLiteral("sink-2")}}},
        {"mixer.headphoneGuard.level", 0.35},
        {"displays.brightnessStep", 0.15},
    };
    for (const auto& [key, value] : plain)
        store.setObject(QString::fromUtf8(key), value);

    d.recordFirstLaunchDate(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
    d.setCommandPaletteShortcut(Core::GlobalShortcut{49, Core::GlobalShortcut::optionKey, QStringLiteral(" ")});
    uint32_t keyCode = 0;
    for (const QString& key : singleShortcutKeys)
        d.setShortcut(Core::GlobalShortcut{keyCode++, Core::GlobalShortcut::controlKey, QStringLiteral("k")}, key);
    for (const QString& key : shortcutMapKeys)
        d.setShortcutMap({{QStringLiteral("next"), {124, Core::GlobalShortcut::cmdKey, QStringLiteral("")}}}, key);
    d.setPanelSections({{Core::PanelSection::timer, true}, {Core::PanelSection::system, false}});
    d.setMenuBarModules({Core::MenuBarModule::cpu, Core::MenuBarModule::power});
    d.setMenuBarOrder({Core::MenuBarModule::power, Core::MenuBarModule::cpu});
    d.setMenuBarOptions({Core::MenuBarMemoryStyle::used, Core::MenuBarNetworkStyle::down, Core::MenuBarDiskStyle::free,
                         QStringLiteral("headset")});
    d.setCustomWebSearches({{QStringLiteral("C0FFEE"), QStringLiteral("Docs"), QStringLiteral("g"),
                             QStringLiteral("https://docs.example/?q={query}")}});
    d.setDisabledBookmarkBrowsers({Core::BookmarkBrowser::safari});
    QList<Core::Threshold> thresholds = Core::Threshold::defaults();
    thresholds[3].isEnabled = true;
    thresholds[3].value = 75.5;
    thresholds[3].duration = 120;
    d.setAlertThresholds(thresholds);
    d.setClipboardIgnoredBundleIDs({QStringLiteral("org.keepassxc.KeePassXC")});
    d.setInputSavedKeyMapping({{QStringLiteral("kbd"), {{{QStringLiteral("src"), 0x700000039}}}}});
    d.setInputSavedMouseLinearScaling({{QStringLiteral("scale"), 45056}});
    d.setAppVolumes({{QStringLiteral("firefox"), 0.3f}});
    for (const QString& key : priorityKeys)
        d.setPriorityList({{QStringLiteral("uid-") + key, QStringLiteral("Device")}}, key);
    d.setSoftwareBrightness({{QStringLiteral("DP-1 A1B2"), 0.6}});
    d.setDisplaysTurnedOff({1, 4000000000u});
    d.setSavedSystemProxy(Core::SavedSystemProxy{QStringLiteral("Wired"), true, QStringLiteral("proxy"), 3128, true,
                                           QStringLiteral("proxy"), 3129});
}

// The settings file of the Linux store, in a folder it makes when it first
// writes.
class DefaultsOnFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/config/Tessary/settings.plist");
};

} // namespace

TEST_F(DefaultsOnFileTest, EverySettingWrittenByTheApplicationReadsBackUnchangedAfterARestart)
{
    const QList<Reading> names = everySetting();
    QVariantList fresh, written;
    {
        FileUserDefaults store(path);
        Core::Defaults defaults(store);
        fresh = read(defaults);
        changeEverySetting(defaults);
        written = read(defaults);
    }
    FileUserDefaults reopened(path);
    const QVariantList reread = read(Core::Defaults(reopened));
    ASSERT_EQ(reread.size(), names.size());
    for (qsizetype index = 0; index < names.size(); ++index) {
        EXPECT_NE(written[index], fresh[index]) << qPrintable(names[index].first) << " was not changed";
        EXPECT_EQ(reread[index], written[index]) << qPrintable(names[index].first);
    }
}
