#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Core/Settings/Records/IgnoredClipboardApps.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "SettingVariant.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using Platform::PropertyListValue;

namespace {

class DefaultsTest : public ::testing::Test {
protected:
    void store(const char* key, const PropertyListValue& value) { fake.setObject(QString::fromUtf8(key), value); }
    void storeJson(const char* key, const char* json) { store(key, QByteArray(json)); }
    std::optional<PropertyListValue> stored(const char* key) const { return fake.object(QString::fromUtf8(key)); }
    QByteArray storedBytes(const char* key) const { return fake.data(QString::fromUtf8(key)).value_or("<none>"); }
    // The stored JSON and the expected text as documents, so that member
    // order does not count.
    void expectStoredJson(const char* key, const char* json) const
    {
        EXPECT_EQ(QJsonDocument::fromJson(storedBytes(key)), QJsonDocument::fromJson(json)) << key;
        EXPECT_FALSE(QJsonDocument::fromJson(json).isNull()) << json;
    }

    Platform::Fake::FakeUserDefaults fake;
    Core::Defaults defaults{fake};
};

const QDateTime someDate = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
const PropertyListValue someText = QStringLiteral("text");

// Every plain key: what it reads when absent, and what stored values read as.
struct PlainKey {
    const char* key;
    std::function<QVariant(const Core::Defaults&)> read;
    QVariant absent;
    QList<std::pair<PropertyListValue, QVariant>> stored;
};

template <typename T> auto reading(T (Core::Defaults::*accessor)() const)
{
    return [accessor](const Core::Defaults& defaults) { return variantOf((defaults.*accessor)()); };
}

PlainKey onByDefault(const char* key, bool (Core::Defaults::*accessor)() const)
{
    return {key, reading(accessor), true, {{false, false}, {true, true}, {someText, true}, {qint64(0), true}}};
}

QList<PlainKey> plainKeys()
{
    using Array = PropertyListValue::Array;
    using Dictionary = PropertyListValue::Dictionary;
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    const Array namesWithANumber{QStringLiteral("a"), QStringLiteral("b"), qint64(3)};
    const auto textList = [&](const char* key, QStringList (Core::Defaults::*accessor)() const) {
        return PlainKey{key, reading(accessor), QStringList(),
                        {{names, names}, {namesWithANumber, QStringList()}, {someText, QStringList()}}};
    };
    return {
        onByDefault("panel.showsDisplaySlider", &Core::Defaults::panelShowsDisplaySlider),
        onByDefault("panel.showsSoundSlider", &Core::Defaults::panelShowsSoundSlider),
        onByDefault("keepAwake.showsInMenuBar", &Core::Defaults::keepAwakeShowsInMenuBar),
        onByDefault("automation.enabled", &Core::Defaults::automationEnabled),
        onByDefault("sensors.enabled", &Core::Defaults::sensorsEnabled),
        onByDefault("disks.enabled", &Core::Defaults::disksEnabled),
        onByDefault("network.monitorEnabled", &Core::Defaults::networkMonitorEnabled),
        onByDefault("recentFiles.enabled", &Core::Defaults::recentFilesEnabled),
        onByDefault("notchHub.hidesInFullScreen", &Core::Defaults::notchHubHidesInFullScreen),
        onByDefault("clipboard.historyEnabled", &Core::Defaults::clipboardHistoryEnabled),
        onByDefault("clipboard.pasteOnSelect", &Core::Defaults::clipboardPasteOnSelect),
        onByDefault("clipboard.ignoreConcealed", &Core::Defaults::clipboardIgnoreConcealed),
        onByDefault("clipboard.ignoreSecretLooking", &Core::Defaults::clipboardIgnoreSecretLooking),
        onByDefault("clipboard.ignoreDuringSecureInput", &Core::Defaults::clipboardIgnoreDuringSecureInput),
        onByDefault("keyboardCleaning.blocksMediaKeys", &Core::Defaults::keyboardCleaningBlocksMediaKeys),
        onByDefault("presentation.hidesDesktop", &Core::Defaults::presentationHidesDesktop),
        onByDefault("presentation.keepsAwake", &Core::Defaults::presentationKeepsAwake),
        onByDefault("presentation.hidesMenuBarIcons", &Core::Defaults::presentationHidesMenuBarIcons),
        onByDefault("presentation.pausesClipboard", &Core::Defaults::presentationPausesClipboard),
        {"shelf.pinned", reading(&Core::Defaults::shelfPinned), false, {{true, true}, {someText, false}}},

        {"timer.focusWorkMinutes", reading(&Core::Defaults::focusWorkMinutes), 25,
         {{3, 5}, {500, 120}, {30, 30}, {30.0, 30}, {30.5, 25}, {QStringLiteral("30"), 25}}},
        {"timer.focusBreakMinutes", reading(&Core::Defaults::focusBreakMinutes), 5, {{0, 1}, {61, 60}, {10, 10}}},
        {"timer.focusLongBreakMinutes", reading(&Core::Defaults::focusLongBreakMinutes), 15, {{4, 5}, {61, 60}, {20, 20}}},
        {"timer.focusLongBreakEvery", reading(&Core::Defaults::focusLongBreakEvery), 4,
         {{0, 0}, {-3, 0}, {1, 2}, {9, 8}, {5, 5}, {someText, 4}}},
        {"water.intervalMinutes", reading(&Core::Defaults::waterIntervalMinutes), 60,
         {{10, 60}, {241, 60}, {15, 15}, {240, 240}}},
        {"water.startMinute", reading(&Core::Defaults::waterStartMinute), 540, {{1440, 540}, {-1, 540}, {0, 0}}},
        {"water.endMinute", reading(&Core::Defaults::waterEndMinute), 1260, {{1439, 1439}, {1440, 1260}}},
        {"radial.wedgeCount", reading(&Core::Defaults::radialMenuWedgeCount), qint64(8),
         {{12, qint64(12)}, {0, qint64(0)}, {someText, qint64(8)}}},
        {"whatsNew.lastSeenBuild", reading(&Core::Defaults::whatsNewLastSeenBuild), QVariant(),
         {{42, qint64(42)}, {4.5, QVariant()}, {QStringLiteral("42"), QVariant()}}},
        {"clipboard.retentionDays", reading(&Core::Defaults::clipboardRetentionDays), 0,
         {{1, 1}, {7, 7}, {30, 30}, {14, 0}, {QStringLiteral("7"), 0}}},
        {"menuBarSections.autoHideDelay", reading(&Core::Defaults::menuBarAutoHideDelay), 10.0,
         {{1, 3.0}, {1000, 600.0}, {45.5, 45.5}, {0, QVariant()}, {-5, QVariant()}, {someText, QVariant()}}},
        {"mixer.headphoneGuard.level", reading(&Core::Defaults::headphoneGuardLevel), 0.2,
         {{0.9, 0.5}, {-1, 0.0}, {0.3, 0.3}, {someText, 0.2}}},
        {"displays.brightnessStep", reading(&Core::Defaults::brightnessStep), 0.1, {{0.01, 0.05}, {1, 0.25}, {0.2, 0.2}}},
        {"input.superKeyModifiers", reading(&Core::Defaults::superKeyModifiers), QStringLiteral("controlOptionCommand"),
         {{QStringLiteral("commandOption"), QStringLiteral("commandOption")},
          {5, QStringLiteral("controlOptionCommand")}}},
        {"app.firstLaunchDate", reading(&Core::Defaults::firstLaunchDate), QVariant(),
         {{someDate, someDate}, {someText, QVariant()}}},

        textList("mainWindow.collapsedGroups", &Core::Defaults::mainWindowCollapsedGroups),
        textList("palette.mediaAutomationGranted", &Core::Defaults::mediaAutomationGranted),
        textList("notchHub.controls", &Core::Defaults::notchHubControls),
        textList("quitOnClose.apps", &Core::Defaults::quitOnCloseApps),
        textList("input.quitProtectionApps", &Core::Defaults::quitProtectionApps),
        textList("input.greenButtonExcludedApps", &Core::Defaults::greenButtonExcludedApps),
        textList("input.sideButtonsExcludedApps", &Core::Defaults::mouseSideButtonsExcludedApps),
        {"input.keyDebounceKeys", reading(&Core::Defaults::keyDebounceKeys), variantOf(QList<qint64>()),
         {{Array{qint64(0), qint64(53)}, variantOf(QList<qint64>{0, 53})},
          {Array{qint64(0), someText}, variantOf(QList<qint64>())}}},
        {"displays.turnedOff", reading(&Core::Defaults::displaysTurnedOff), variantOf(QList<uint32_t>()),
         {{Array{qint64(1), qint64(4294967295)}, variantOf(QList<uint32_t>{1, 4294967295u})},
          {Array{qint64(1), qint64(-1)}, variantOf(QList<uint32_t>())},
          {Array{qint64(1), someText}, variantOf(QList<uint32_t>())}}},

        {"palette.actionHistory", reading(&Core::Defaults::actionHistory), variantOf(QMap<QString, double>()),
         {{Dictionary{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), qint64(2)}},
           variantOf(QMap<QString, double>{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), 2.0}})},
          {Dictionary{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), someText}},
           variantOf(QMap<QString, double>())}}},
        {"mixer.appOutputDevices", reading(&Core::Defaults::appOutputDevices), variantOf(QMap<QString, QString>()),
         {{Dictionary{{QStringLiteral("app"), QStringLiteral("uid")}},
           variantOf(QMap<QString, QString>{{QStringLiteral("app"), QStringLiteral("uid")}})},
          {Dictionary{{QStringLiteral("app"), qint64(1)}}, variantOf(QMap<QString, QString>())}}},
        {"input.savedMouseLinearScaling", reading(&Core::Defaults::inputSavedMouseLinearScaling),
         variantOf(QMap<QString, qint64>()),
         {{Dictionary{{QStringLiteral("scale"), qint64(3)}},
           variantOf(QMap<QString, qint64>{{QStringLiteral("scale"), 3}})},
          {Dictionary{{QStringLiteral("scale"), 2.5}}, variantOf(QMap<QString, qint64>())}}},
    };
}

} // namespace

TEST_F(DefaultsTest, EveryPlainKeyReadsItsDefaultAbsentAndItsClampOrDefaultWhenStored)
{
    for (const PlainKey& row : plainKeys()) {
        const QString key = QString::fromUtf8(row.key);
        fake.removeObject(key);
        EXPECT_EQ(row.read(defaults), row.absent) << row.key << " absent";
        for (const auto& [value, expected] : row.stored) {
            fake.setObject(key, value);
            EXPECT_EQ(row.read(defaults), expected) << row.key << " stored " << int(value.kind());
        }
        fake.removeObject(key);
    }
}

TEST_F(DefaultsTest, SingleShortcutsReadNoneUntilSetAndNoneRemovesTheKey)
{
    const Core::GlobalShortcut chord{12, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::optionKey, QStringLiteral("q")};
    for (const char* key : {"palette.selectionShortcut", "mixer.outputDeviceCycleShortcut",
                            "mixer.microphoneMuteShortcut", "displays.brightnessUpShortcut",
                            "displays.brightnessDownShortcut", "displays.allOnShortcut", "presentation.shortcut",
                            "clipboard.panelShortcut", "clipboard.plainTextPasteShortcut", "scratchpad.shortcut",
                            "shelf.shortcut", "capture.areaShortcut", "capture.windowShortcut",
                            "capture.screenShortcut", "capture.recordShortcut", "capture.scrollingShortcut",
                            "keyboardCleaning.shortcut", "menuBarSections.shortcut", "switcher.shortcut",
                            "windows.maximiseShortcut", "windows.restoreShortcut", "hub.shortcut",
                            "radial.shortcut"}) {
        const QString name = QString::fromUtf8(key);
        EXPECT_EQ(defaults.shortcut(name), std::nullopt) << key;
        defaults.setShortcut(chord, name);
        EXPECT_EQ(defaults.shortcut(name), chord) << key;
        EXPECT_EQ(QJsonDocument::fromJson(storedBytes(key)).object(), chord.toJson()) << key;
        storeJson(key, R"({"keyCode":12,"character":"q"})");
        EXPECT_EQ(defaults.shortcut(name), std::nullopt) << key;
        store(key, QByteArray());
        EXPECT_EQ(defaults.shortcut(name), std::nullopt) << key;
        defaults.setShortcut(std::nullopt, name);
        EXPECT_FALSE(stored(key)) << key;
    }
    defaults.setOutputDeviceCycleShortcut(chord);
    EXPECT_EQ(defaults.outputDeviceCycleShortcut(), chord);
    EXPECT_EQ(defaults.shortcut(QStringLiteral("mixer.outputDeviceCycleShortcut")), chord);
}

TEST_F(DefaultsTest, PaletteShortcutHasADefaultAndRemembersThatItWasCleared)
{
    const Core::GlobalShortcut shiftCommandSpace{49, 768, QStringLiteral(" ")};
    EXPECT_EQ(defaults.commandPaletteShortcut(), shiftCommandSpace);
    EXPECT_TRUE(defaults.commandPaletteShortcutIsUnset());

    defaults.setCommandPaletteShortcut(std::nullopt);
    EXPECT_EQ(storedBytes("palette.shortcut"), QByteArray());
    EXPECT_EQ(defaults.commandPaletteShortcut(), std::nullopt);
    EXPECT_FALSE(defaults.commandPaletteShortcutIsUnset());

    const Core::GlobalShortcut optionSpace{49, Core::GlobalShortcut::optionKey, QStringLiteral(" ")};
    defaults.setCommandPaletteShortcut(optionSpace);
    EXPECT_EQ(defaults.commandPaletteShortcut(), optionSpace);
    storeJson("palette.shortcut", "not json");
    EXPECT_EQ(defaults.commandPaletteShortcut(), std::nullopt);
}

TEST_F(DefaultsTest, ShortcutMapsReadWholeOrEmptyAndAnEmptyMapRemovesTheKey)
{
    const QMap<QString, Core::GlobalShortcut> positions{
        {QStringLiteral("leftHalf"), {123, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey, QStringLiteral("")}},
        {QStringLiteral("centre"), {8, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey, QStringLiteral("c")}},
    };
    for (const char* key : {"windows.positionShortcuts", "windows.displayShortcuts", "input.buttonShortcuts"}) {
        const QString name = QString::fromUtf8(key);
        EXPECT_TRUE(defaults.shortcutMap(name).isEmpty()) << key;
        defaults.setShortcutMap(positions, name);
        EXPECT_EQ(defaults.shortcutMap(name), positions) << key;
        defaults.setShortcutMap({}, name);
        EXPECT_FALSE(stored(key)) << key;
    }
    storeJson("windows.displayShortcuts",
              R"({"next":{"keyCode":124,"carbonModifiers":6144,"character":""},"previous":{"keyCode":123}})");
    EXPECT_TRUE(defaults.shortcutMap(QStringLiteral("windows.displayShortcuts")).isEmpty());
}

TEST_F(DefaultsTest, StoredThresholdsAreLaidOverTheBuiltIns)
{
    EXPECT_EQ(defaults.alertThresholds(), Core::Threshold::defaults());
    const QList<Core::Threshold> builtIns = Core::Threshold::defaults();
    const auto index = [&](const char* id) {
        for (qsizetype i = 0; i < builtIns.size(); ++i) {
            if (builtIns[i].id == QLatin1StringView(id))
                return i;
        }
        return qsizetype(-1);
    };

    storeJson("alerts.thresholds",
              R"([{"id":"cpu.high","title":"Other title","isEnabled":true,"value":80,"direction":"below",)"
              R"("hysteresis":1,"cooldown":1,"unit":"celsius","duration":60},)"
              R"({"id":"no.such","title":"x","isEnabled":true,"value":1,"direction":"above","hysteresis":1,)"
              R"("cooldown":1,"unit":"percent"},)"
              R"({"id":"battery.low","title":"x","isEnabled":false,"value":15,"direction":"above","hysteresis":9,)"
              R"("cooldown":1,"unit":"percent","duration":30},)"
              R"({"id":"cpu.high","title":"Second","isEnabled":false,"value":10,"direction":"above",)"
              R"("hysteresis":1,"cooldown":1,"unit":"percent"}])");
    QList<Core::Threshold> expected = builtIns;
    expected[index("cpu.high")].isEnabled = true;
    expected[index("cpu.high")].value = 80;
    expected[index("cpu.high")].duration = 60;
    expected[index("battery.low")].isEnabled = false;
    expected[index("battery.low")].value = 15; // and still no duration
    EXPECT_EQ(defaults.alertThresholds(), expected);

    // A stored entry without a duration leaves the built-in's.
    storeJson("alerts.thresholds", R"([{"id":"cpu.high","title":"x","isEnabled":true,"value":70,)"
                                   R"("direction":"above","hysteresis":1,"cooldown":1,"unit":"percent"}])");
    EXPECT_EQ(defaults.alertThresholds()[index("cpu.high")].duration, 300.0);

    // One malformed entry, or text that is not JSON, gives the built-ins and
    // leaves the stored bytes as they are.
    for (const char* bad : {R"([{"id":"cpu.high","title":"x","isEnabled":true,"value":70,"direction":"sideways",)"
                            R"("hysteresis":1,"cooldown":1,"unit":"percent"}])",
                            "not json"}) {
        storeJson("alerts.thresholds", bad);
        EXPECT_EQ(defaults.alertThresholds(), builtIns) << bad;
        EXPECT_EQ(storedBytes("alerts.thresholds"), QByteArray(bad));
    }

    defaults.setAlertThresholds(expected.mid(2, 2));
    expectStoredJson("alerts.thresholds",
                     R"([{"id":"memory.pressure","title":"Memory pressure is critical","isEnabled":true,"value":2,)"
                     R"("direction":"above","hysteresis":1,"cooldown":1800,"unit":"level"},)"
                     R"({"id":"cpu.high","title":"CPU has been busy","isEnabled":true,"value":80,)"
                     R"("direction":"above","hysteresis":15,"cooldown":900,"unit":"percent","duration":60}])");
    defaults.setAlertThresholds(expected);
    EXPECT_EQ(defaults.alertThresholds(), expected);
    defaults.setAlertThresholds({});
    EXPECT_EQ(storedBytes("alerts.thresholds"), QByteArray("[]"));
}

TEST_F(DefaultsTest, CustomWebSearchesComeFirstAndHideBuiltInsWithTheSameKeyword)
{
    EXPECT_TRUE(defaults.customWebSearches().isEmpty());
    EXPECT_EQ(defaults.webSearches(), Core::WebSearch::builtIn());

    const Core::WebSearch jira{QStringLiteral("A1"), QStringLiteral("Jira"), QStringLiteral("j"),
                         QStringLiteral("https://jira.example/?q={query}")};
    const Core::WebSearch myGoogle{QStringLiteral("B2"), QStringLiteral("Mine"), QStringLiteral("G"),
                             QStringLiteral("https://search.example/?q={query}")};
    defaults.setCustomWebSearches({jira, myGoogle});
    expectStoredJson("palette.customWebSearches",
                     R"([{"id":"A1","name":"Jira","keyword":"j","template":"https://jira.example/?q={query}"},)"
                     R"({"id":"B2","name":"Mine","keyword":"G","template":"https://search.example/?q={query}"}])");
    EXPECT_EQ(defaults.customWebSearches(), (QList<Core::WebSearch>{jira, myGoogle}));
    const QList<Core::WebSearch> effective = defaults.webSearches();
    ASSERT_EQ(effective.size(), 11);
    EXPECT_EQ(effective[0], jira);
    EXPECT_EQ(effective[1], myGoogle);
    EXPECT_EQ(effective[2].id, QStringLiteral("duckduckgo"));

    storeJson("palette.customWebSearches", R"([{"id":"A1","name":"Jira","keyword":"j"}])");
    EXPECT_TRUE(defaults.customWebSearches().isEmpty());
    EXPECT_EQ(defaults.webSearches(), Core::WebSearch::builtIn());
}

// An unreadable stored list reads empty but is not lost to the next write:
// it is kept under a side key first, and a second one under the next.
TEST_F(DefaultsTest, AnUnreadableCustomListIsKeptAsideBeforeItIsReplaced)
{
    const Core::WebSearch mine{QStringLiteral("A1"), QStringLiteral("Mine"), QStringLiteral("m"),
                               QStringLiteral("https://x.example/?q={query}")};
    storeJson("palette.customWebSearches", R"([{"id":"A1","name":"Jira","keyword":"j"}])");
    defaults.setCustomWebSearches({mine});
    EXPECT_EQ(storedBytes("palette.customWebSearches.unreadable"), QByteArray(R"([{"id":"A1","name":"Jira","keyword":"j"}])"));
    EXPECT_EQ(defaults.customWebSearches(), QList<Core::WebSearch>{mine});

    defaults.setCustomWebSearches({});
    EXPECT_FALSE(stored("palette.customWebSearches.unreadable-2")) << "a readable list is simply replaced";

    store("palette.customWebSearches", PropertyListValue(QStringLiteral("not data")));
    defaults.setCustomWebSearches({mine});
    EXPECT_EQ(stored("palette.customWebSearches.unreadable-2"), PropertyListValue(QStringLiteral("not data")));
    EXPECT_EQ(storedBytes("palette.customWebSearches.unreadable"), QByteArray(R"([{"id":"A1","name":"Jira","keyword":"j"}])"));

    EXPECT_EQ(defaults.defaultWebSearchID(), QStringLiteral("google"));
    defaults.setDefaultWebSearchID(QStringLiteral("A1"));
    EXPECT_EQ(stored("palette.defaultWebSearch"), PropertyListValue(QStringLiteral("A1")));
    EXPECT_EQ(defaults.defaultWebSearchID(), QStringLiteral("A1"));
}

TEST_F(DefaultsTest, PanelSectionsAreReconciledWithEverySection)
{
    EXPECT_FALSE(defaults.hasStoredPanelSections());
    const QList<Core::PanelSectionPreference> fresh = defaults.panelSections();
    ASSERT_EQ(fresh, Core::PanelSectionPreference::defaults());
    QStringList freshOrder;
    for (const Core::PanelSectionPreference& preference : fresh)
        freshOrder.append(Core::nameOf(preference.section) + (preference.isEnabled ? "+" : "-"));
    EXPECT_EQ(freshOrder.join(u' '), QStringLiteral("system+ network+ battery+ clipboard+ disks+ volume+ displays+ "
                                                    "controls+ files- keyboard- timer- devServers- containers- "
                                                    "aiUsage- ssh-"));

    storeJson("panel.sections", R"([{"section":"system","isEnabled":false},{"section":"weather","isEnabled":true}])");
    EXPECT_TRUE(defaults.hasStoredPanelSections());
    QList<Core::PanelSectionPreference> expected{{Core::PanelSection::system, false}};
    for (Core::PanelSection section : Core::allCases<Core::PanelSection>()) {
        if (section == Core::PanelSection::system)
            continue;
        const bool off = section == Core::PanelSection::timer || section == Core::PanelSection::devServers
                         || section == Core::PanelSection::containers || section == Core::PanelSection::aiUsage
                         || section == Core::PanelSection::ssh;
        expected.append({section, !off});
    }
    EXPECT_EQ(defaults.panelSections(), expected);

    storeJson("panel.sections", R"([{"section":"system"}])");
    EXPECT_TRUE(defaults.hasStoredPanelSections());
    EXPECT_EQ(defaults.panelSections(), Core::PanelSectionPreference::defaults());
    store("panel.sections", someText);
    EXPECT_FALSE(defaults.hasStoredPanelSections());

    defaults.setPanelSections({{Core::PanelSection::ssh, true}, {Core::PanelSection::volume, false}});
    EXPECT_EQ(storedBytes("panel.sections"),
              QByteArray(R"([{"isEnabled":true,"section":"ssh"},{"isEnabled":false,"section":"volume"}])"));
    EXPECT_EQ(defaults.panelSections().mid(0, 3), (QList<Core::PanelSectionPreference>{{Core::PanelSection::ssh, true},
                                                                                 {Core::PanelSection::volume, false},
                                                                                 {Core::PanelSection::displays, true}}));
}

TEST_F(DefaultsTest, MenuBarModulesKeepTheirOrderAndTheOrderHoldsEveryModuleOnce)
{
    EXPECT_TRUE(defaults.menuBarModules().isEmpty());
    EXPECT_EQ(defaults.menuBarOrder(), Core::allCases<Core::MenuBarModule>());

    store("menuBar.modules", QStringList{"gpu", "clock", "cpu", "cpu"});
    EXPECT_EQ(defaults.menuBarModules(),
              (QList<Core::MenuBarModule>{Core::MenuBarModule::gpu, Core::MenuBarModule::cpu, Core::MenuBarModule::cpu}));
    store("menuBar.modules", PropertyListValue::Array{QStringLiteral("cpu"), qint64(1)});
    EXPECT_TRUE(defaults.menuBarModules().isEmpty());

    store("menuBar.order", QStringList{"gpu", "cpu", "gpu", "clock"});
    const QList<Core::MenuBarModule> order = defaults.menuBarOrder();
    ASSERT_EQ(order.size(), 16);
    EXPECT_EQ(order.mid(0, 3),
              (QList<Core::MenuBarModule>{Core::MenuBarModule::gpu, Core::MenuBarModule::cpu, Core::MenuBarModule::memory}));
    EXPECT_EQ(order.last(), Core::MenuBarModule::power);

    defaults.setMenuBarModules({Core::MenuBarModule::power, Core::MenuBarModule::diskUsage});
    EXPECT_EQ(stored("menuBar.modules"), PropertyListValue(QStringList{"power", "diskUsage"}));
    defaults.setMenuBarOrder({});
    EXPECT_EQ(stored("menuBar.order"), PropertyListValue(PropertyListValue::Array()));
}

TEST_F(DefaultsTest, MenuBarOptionsFallBackPerStyleAndDropAnEmptyPeripheral)
{
    EXPECT_EQ(defaults.menuBarOptions(), Core::MenuBarOptions());
    store("menuBar.memoryStyle", QStringLiteral("used"));
    store("menuBar.diskStyle", QStringLiteral("Free"));
    store("menuBar.networkStyle", qint64(1));
    store("menuBar.peripheral", QStringLiteral(""));
    EXPECT_EQ(defaults.menuBarOptions(), (Core::MenuBarOptions{Core::MenuBarMemoryStyle::used, Core::MenuBarNetworkStyle::both,
                                                         Core::MenuBarDiskStyle::usedPercent, std::nullopt}));

    const Core::MenuBarOptions chosen{Core::MenuBarMemoryStyle::pressure, Core::MenuBarNetworkStyle::up, Core::MenuBarDiskStyle::free,
                                QStringLiteral("mouse-1")};
    defaults.setMenuBarOptions(chosen);
    EXPECT_EQ(defaults.menuBarOptions(), chosen);
    defaults.setMenuBarOptions(Core::MenuBarOptions());
    EXPECT_FALSE(stored("menuBar.peripheral"));
    EXPECT_EQ(stored("menuBar.diskStyle"), PropertyListValue("usedPercent"));
}

TEST_F(DefaultsTest, IgnoredClipboardAppsFallBackToTheBuiltInsOnlyWhenNothingUsableIsStored)
{
    EXPECT_EQ(defaults.clipboardIgnoredBundleIDs(), Core::IgnoredClipboardApps::builtIn());
    store("clipboard.ignoredBundleIDs", PropertyListValue::Array{QStringLiteral("a"), qint64(1)});
    EXPECT_EQ(defaults.clipboardIgnoredBundleIDs(), Core::IgnoredClipboardApps::builtIn());

    defaults.setClipboardIgnoredBundleIDs({});
    EXPECT_EQ(stored("clipboard.ignoredBundleIDs"), PropertyListValue(PropertyListValue::Array()));
    EXPECT_TRUE(defaults.clipboardIgnoredBundleIDs().isEmpty());

    defaults.setClipboardIgnoredBundleIDs({QStringLiteral("org.b"), QStringLiteral("org.a"), QStringLiteral("1p")});
    EXPECT_EQ(stored("clipboard.ignoredBundleIDs"), PropertyListValue(QStringList{"1p", "org.a", "org.b"}));
}

TEST_F(DefaultsTest, DisabledBookmarkBrowsersDropUnknownNamesAndAreStoredSorted)
{
    store("palette.disabledBookmarkBrowsers", QStringList{"safari", "opera", "arc"});
    EXPECT_EQ(defaults.disabledBookmarkBrowsers(), (QSet<Core::BookmarkBrowser>{Core::BookmarkBrowser::safari, Core::BookmarkBrowser::arc}));
    defaults.setDisabledBookmarkBrowsers({Core::BookmarkBrowser::firefox, Core::BookmarkBrowser::chrome, Core::BookmarkBrowser::brave});
    EXPECT_EQ(stored("palette.disabledBookmarkBrowsers"), PropertyListValue(QStringList{"brave", "chrome", "firefox"}));
}

TEST_F(DefaultsTest, NeutralVolumesAndFullBrightnessAreNotStored)
{
    defaults.setAppVolumes({{QStringLiteral("a"), 1.0005f}, {QStringLiteral("b"), 0.5f}, {QStringLiteral("c"), 0.9f}});
    EXPECT_EQ(defaults.appVolumes(), (QMap<QString, float>{{QStringLiteral("b"), 0.5f}, {QStringLiteral("c"), 0.9f}}));
    defaults.setAppVolumes({{QStringLiteral("a"), 1.0f}});
    EXPECT_EQ(stored("mixer.appVolumes"), PropertyListValue(PropertyListValue::Dictionary()));

    defaults.setSoftwareBrightness({{QStringLiteral("1"), 0.999}, {QStringLiteral("2"), 0.4}, {QStringLiteral("3"), 1.2}});
    EXPECT_EQ(defaults.softwareBrightness(), (QMap<QString, double>{{QStringLiteral("2"), 0.4}}));
}

TEST_F(DefaultsTest, SavedKeyMappingsRoundTripAndAnEmptyMapRemovesTheKey)
{
    const QMap<QString, Core::Defaults::KeyMapping> mapping{
        {QStringLiteral("keyboard-1"),
         {{{QStringLiteral("HIDKeyboardModifierMappingSrc"), 0x700000039},
           {QStringLiteral("HIDKeyboardModifierMappingDst"), -1}}}},
    };
    defaults.setInputSavedKeyMapping(mapping);
    EXPECT_EQ(defaults.inputSavedKeyMapping(), mapping);
    defaults.setInputSavedKeyMapping({});
    EXPECT_FALSE(stored("input.savedKeyMapping"));

    store("input.savedKeyMapping",
          PropertyListValue::Dictionary{{QStringLiteral("k"), PropertyListValue::Array{someText}}});
    EXPECT_TRUE(defaults.inputSavedKeyMapping().isEmpty());

    defaults.setInputSavedMouseLinearScaling({{QStringLiteral("scale"), 45056}});
    EXPECT_EQ(defaults.inputSavedMouseLinearScaling(), (QMap<QString, qint64>{{QStringLiteral("scale"), 45056}}));
    defaults.setInputSavedMouseLinearScaling({});
    EXPECT_FALSE(stored("input.savedMouseLinearScaling"));
}

TEST_F(DefaultsTest, SavedSystemProxyIsNoneWhenUnreadableAndNoneRemovesTheKey)
{
    EXPECT_EQ(defaults.savedSystemProxy(), std::nullopt);
    const Core::SavedSystemProxy saved{QStringLiteral("Wi-Fi"), true, QStringLiteral("proxy.lan"), 3128, false,
                                 QStringLiteral(""), 0};
    defaults.setSavedSystemProxy(saved);
    expectStoredJson("networkInspector.savedSystemProxy",
                     R"({"service":"Wi-Fi","webEnabled":true,"webServer":"proxy.lan","webPort":3128,)"
                     R"("secureEnabled":false,"secureServer":"","securePort":0})");
    EXPECT_EQ(defaults.savedSystemProxy(), saved);
    storeJson("networkInspector.savedSystemProxy", R"({"service":"Wi-Fi","webEnabled":true})");
    EXPECT_EQ(defaults.savedSystemProxy(), std::nullopt);
    defaults.setSavedSystemProxy(std::nullopt);
    EXPECT_FALSE(stored("networkInspector.savedSystemProxy"));
}

TEST_F(DefaultsTest, PriorityListsReadWholeOrEmpty)
{
    const QList<Core::AudioPriorityEntry> outputs{{QStringLiteral("uid-1"), QStringLiteral("Speakers")},
                                            {QStringLiteral("uid-2"), QStringLiteral("Headphones")}};
    defaults.setPriorityList(outputs, QStringLiteral("mixer.priority.outputs"));
    expectStoredJson("mixer.priority.outputs", R"([{"uid":"uid-1","name":"Speakers"},{"uid":"uid-2","name":"Headphones"}])");
    EXPECT_EQ(defaults.priorityList(QStringLiteral("mixer.priority.outputs")), outputs);
    EXPECT_TRUE(defaults.priorityList(QStringLiteral("mixer.priority.inputs")).isEmpty());
    storeJson("mixer.priority.inputs", R"([{"uid":"a","name":"A"},{"uid":"b"}])");
    EXPECT_TRUE(defaults.priorityList(QStringLiteral("mixer.priority.inputs")).isEmpty());
    defaults.setPriorityList({}, QStringLiteral("mixer.priority.inputs"));
    EXPECT_EQ(storedBytes("mixer.priority.inputs"), QByteArray("[]"));
}

TEST_F(DefaultsTest, LegacyWallpaperHistoryIsTakenOnce)
{
    EXPECT_TRUE(defaults.takeLegacyWallpaperGalleryPrevious().isEmpty());
    const QMap<QString, QString> previous{{QStringLiteral("screen-1"), QStringLiteral("/pictures/a.jpg")}};
    store("wallpaper.galleryPrevious", PropertyListValue::Dictionary{{QStringLiteral("screen-1"),
                                                                      QStringLiteral("/pictures/a.jpg")}});
    EXPECT_EQ(defaults.takeLegacyWallpaperGalleryPrevious(), previous);
    EXPECT_FALSE(stored("wallpaper.galleryPrevious"));
    EXPECT_TRUE(defaults.takeLegacyWallpaperGalleryPrevious().isEmpty());

    store("wallpaper.galleryPrevious", PropertyListValue::Dictionary{{QStringLiteral("screen-1"), qint64(1)}});
    EXPECT_TRUE(defaults.takeLegacyWallpaperGalleryPrevious().isEmpty());
    EXPECT_FALSE(stored("wallpaper.galleryPrevious"));
}

TEST_F(DefaultsTest, TheFirstLaunchDateIsRecordedOnce)
{
    EXPECT_EQ(defaults.firstLaunchDate(), std::nullopt);
    defaults.recordFirstLaunchDate(someDate);
    defaults.recordFirstLaunchDate(someDate.addDays(3));
    EXPECT_EQ(defaults.firstLaunchDate(), someDate);
}

TEST_F(DefaultsTest, ARecordWrittenPastTheAccessorsReadsAtOnce)
{
    // Decoded records are kept between reads; a direct write must still show.
    EXPECT_EQ(defaults.alertThresholds(), Core::Threshold::defaults());
    EXPECT_EQ(defaults.panelSections(), Core::PanelSectionPreference::defaults());
    storeJson("alerts.thresholds", R"([{"id":"disk.free","title":"x","isEnabled":false,"value":5,)"
                                   R"("direction":"below","hysteresis":1,"cooldown":1,"unit":"percent"}])");
    storeJson("panel.sections", R"([{"section":"ssh","isEnabled":true}])");
    EXPECT_EQ(defaults.alertThresholds()[1].value, 5.0);
    EXPECT_EQ(defaults.panelSections().first(), (Core::PanelSectionPreference{Core::PanelSection::ssh, true}));
    storeJson("alerts.thresholds", "[]");
    storeJson("panel.sections", R"([{"section":"ssh","isEnabled":false}])");
    EXPECT_EQ(defaults.alertThresholds()[1].value, 10.0);
    EXPECT_EQ(defaults.panelSections().first(), (Core::PanelSectionPreference{Core::PanelSection::ssh, false}));
    fake.removeObject(QStringLiteral("panel.sections"));
    EXPECT_EQ(defaults.panelSections(), Core::PanelSectionPreference::defaults());
}
