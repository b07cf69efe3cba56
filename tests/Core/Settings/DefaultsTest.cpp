#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "SettingVariant.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using Platform::SettingsValue;

namespace {

class DefaultsTest : public ::testing::Test {
protected:
    void store(const char* key, const SettingsValue& value) { fake.setObject(QString::fromUtf8(key), value); }
    void storeJson(const char* key, const char* json) { store(key, QByteArray(json)); }
    std::optional<SettingsValue> stored(const char* key) const { return fake.object(QString::fromUtf8(key)); }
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
const SettingsValue someText = QStringLiteral("text");

// Every plain key: what it reads when absent, and what stored values read as.
struct PlainKey {
    const char* key;
    std::function<QVariant(const Core::Defaults&)> read;
    QVariant absent;
    QList<std::pair<SettingsValue, QVariant>> stored;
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
    using Array = SettingsValue::Array;
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    const Array namesWithANumber{QStringLiteral("a"), QStringLiteral("b"), qint64(3)};
    const auto textList = [&](const char* key, QStringList (Core::Defaults::*accessor)() const) {
        return PlainKey{key, reading(accessor), QStringList(),
                        {{names, names}, {namesWithANumber, QStringList()}, {someText, QStringList()}}};
    };
    return {
        onByDefault("panel.showsDisplaySlider", &Core::Defaults::panelShowsDisplaySlider),
        onByDefault("panel.showsSoundSlider", &Core::Defaults::panelShowsSoundSlider),
        onByDefault("recentFiles.enabled", &Core::Defaults::recentFilesEnabled),
        {"app.firstLaunchDate", reading(&Core::Defaults::firstLaunchDate), QVariant(),
         {{someDate, someDate}, {someText, QVariant()}}},

        textList("mainWindow.collapsedGroups", &Core::Defaults::mainWindowCollapsedGroups),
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
    EXPECT_EQ(defaults.panelSections(), Core::PanelSectionPreference::defaults());
    storeJson("panel.sections", R"([{"section":"ssh","isEnabled":true}])");
    EXPECT_EQ(defaults.panelSections().first(), (Core::PanelSectionPreference{Core::PanelSection::ssh, true}));
    storeJson("panel.sections", R"([{"section":"ssh","isEnabled":false}])");
    EXPECT_EQ(defaults.panelSections().first(), (Core::PanelSectionPreference{Core::PanelSection::ssh, false}));
    fake.removeObject(QStringLiteral("panel.sections"));
    EXPECT_EQ(defaults.panelSections(), Core::PanelSectionPreference::defaults());
}
