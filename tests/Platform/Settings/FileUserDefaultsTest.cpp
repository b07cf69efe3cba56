#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Platform/Settings/PropertyListCodec.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using Platform::PropertyListValue;
using Platform::Linux::FileUserDefaults;
using Platform::Linux::PropertyListCodec;
using namespace std::chrono_literals;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

int permissionsOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class FileUserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The store makes its folder when it first writes.
    const QString path = folder.path() + QStringLiteral("/config/Tessary/settings.plist");
};

const PropertyListValue::Dictionary everyKind{
    {QStringLiteral("switch"), true},
    {QStringLiteral("whole"), qint64(-9223372036854775807LL - 1)},
    {QStringLiteral("large"), qint64(4294967295LL)},
    {QStringLiteral("real"), 0.1},
    {QStringLiteral("text"), QStringLiteral("Ünïcode, <&> and a\ttab")},
    {QStringLiteral("empty text"), QStringLiteral("")},
    {QStringLiteral("data"), QByteArray("\0\x01{\"json\":true}", 16)},
    {QStringLiteral("date"), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)},
    {QStringLiteral("early date"), QDateTime::fromMSecsSinceEpoch(-2000, Qt::UTC)},
    {QStringLiteral("array"), PropertyListValue::Array{qint64(1), QStringLiteral("two"), PropertyListValue::Array()}},
    {QStringLiteral("dictionary"), PropertyListValue::Dictionary{{QStringLiteral("inner"), PropertyListValue::Dictionary()}}},
};

} // namespace

TEST_F(FileUserDefaultsTest, EveryKindOfValueSurvivesARestartInAnOwnerOnlyFile)
{
    {
        FileUserDefaults store(path);
        for (auto entry = everyKind.cbegin(); entry != everyKind.cend(); ++entry)
            store.setObject(entry.key(), entry.value());
        store.removeObject(QStringLiteral("absent"));
    }
    EXPECT_EQ(permissionsOf(path), 0600);
    FileUserDefaults reopened(path);
    for (auto entry = everyKind.cbegin(); entry != everyKind.cend(); ++entry)
        EXPECT_EQ(reopened.object(entry.key()), entry.value()) << qPrintable(entry.key());
    EXPECT_EQ(PropertyListCodec::decode(contentsOf(path))->size(), everyKind.size());
}

TEST_F(FileUserDefaultsTest, ChangesWaitForTheDelayOrAreWrittenAtOnceOnFlush)
{
    FileUserDefaults store(path, 150ms);
    for (int step = 0; step <= 100; ++step)
        store.setObject(QStringLiteral("mixer.headphoneGuard.level"), step / 200.0);
    EXPECT_FALSE(QFile::exists(path)); // nothing yet: the burst is still being collected
    ASSERT_TRUE(eventually([&] { return QFile::exists(path); }));
    EXPECT_EQ(PropertyListCodec::decode(contentsOf(path))->value(QStringLiteral("mixer.headphoneGuard.level"), -1.0),
              PropertyListValue(0.5));

    FileUserDefaults patient(folder.path() + QStringLiteral("/patient.plist"), 1h);
    patient.setObject(QStringLiteral("shelf.pinned"), true);
    patient.flush();
    EXPECT_EQ(FileUserDefaults(patient.path()).object(QStringLiteral("shelf.pinned")), PropertyListValue(true));
}

TEST_F(FileUserDefaultsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    QByteArray valid;
    {
        FileUserDefaults store(path);
        store.setObject(QStringLiteral("clipboard.historyEnabled"), false);
        store.setObject(QStringLiteral("list"), QStringList{"a", "b", "c", "d", "e"});
    }
    valid = contentsOf(path);
    const QString folderPath = QFileInfo(path).absolutePath();
    const QList<std::pair<const char*, QByteArray>> unreadable{
        {"truncated", valid.left(valid.size() - 12)},
        {"garbage", QByteArray("this is not a property list")},
        {"truncated XML", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><tr")},
        {"an array on top", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
        {"empty", QByteArray()},
    };
    for (const auto& [name, bytes] : unreadable) {
        QDir(folderPath).removeRecursively();
        QDir().mkpath(folderPath);
        writeFile(path, bytes);
        {
            FileUserDefaults store(path);
            EXPECT_EQ(store.object(QStringLiteral("clipboard.historyEnabled")), std::nullopt) << name;
            const QStringList files = filesIn(folderPath);
            ASSERT_EQ(files.size(), 1) << name;
            EXPECT_TRUE(files.first().startsWith(QStringLiteral("settings.plist.unreadable-"))) << name;
            EXPECT_EQ(contentsOf(folderPath + u'/' + files.first()), bytes) << name;
            store.setObject(QStringLiteral("shelf.pinned"), true);
        }
        EXPECT_EQ(FileUserDefaults(path).object(QStringLiteral("shelf.pinned")), PropertyListValue(true)) << name;
        EXPECT_EQ(filesIn(folderPath).size(), 2) << name;
    }
}

namespace {

template <typename T> QVariant variantOf(const T& value)
{
    return QVariant::fromValue(value);
}

template <typename T> QVariant variantOf(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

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
        READING(presentationHidesMenuBarIcons), READING(presentationPausesClipboard), READING(proxyConfiguration),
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
    d.setProxyConfiguration({9090, 50, 4096});
    d.setSavedSystemProxy(Core::SavedSystemProxy{QStringLiteral("Wired"), true, QStringLiteral("proxy"), 3128, true,
                                           QStringLiteral("proxy"), 3129});
}

} // namespace

TEST_F(FileUserDefaultsTest, EverySettingWrittenByTheApplicationReadsBackUnchangedAfterARestart)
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
