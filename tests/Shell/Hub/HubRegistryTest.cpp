#include "Shell/Hub/HubRegistry.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/AllPanelSections.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Shell::HubDestination;
using Shell::HubRegistry;

// A registry over fakes whose hosts write down what they were asked to do.
class HubRegistryTest : public ::testing::Test {
protected:
    HubRegistry::Hosts hosts(bool withPanel)
    {
        HubRegistry::Hosts hosts;
        hosts.showMainWindow = [this](std::optional<Shell::MainDestination> page) {
            calls.append(QStringLiteral("window ") + (page ? Shell::MainDestinations::rawValue(*page) : QStringLiteral("-")));
        };
        hosts.showSettings = [this](const std::optional<QString>& pane) {
            calls.append(QStringLiteral("settings ") + pane.value_or(QStringLiteral("-")));
        };
        hosts.settingsPanes = [] { return QStringList{QStringLiteral("permissions")}; };
        hosts.tell = [this](const QString& sentence) { calls.append(QStringLiteral("tell ") + sentence); };
        if (withPanel) {
            hosts.showPanel = [this](std::optional<Core::PanelSection> section) {
                calls.append(QStringLiteral("panel ") + (section ? Core::nameOf(*section) : QStringLiteral("-")));
            };
        }
        return hosts;
    }

    HubRegistry registry(bool withPanel = false) { return HubRegistry(contributions, defaults, permissions, hosts(withPanel)); }

    static HubDestination find(const QList<HubDestination>& destinations, const QString& id)
    {
        for (const HubDestination& destination : destinations) {
            if (destination.id == id)
                return destination;
        }
        ADD_FAILURE() << "no destination " << id.toStdString();
        return {};
    }

    HubDestination destination(const QString& id, bool withPanel = false) { return find(registry(withPanel).all(), id); }

    void contribute(const QString& id, std::function<std::optional<QString>()> requirement = {})
    {
        contributions.add(Shell::Contributions::HubPlace{
            id, [this, id] { calls.append(QStringLiteral("feature ") + id); }, std::move(requirement)});
    }

    QStringList takeCalls() { return std::exchange(calls, {}); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePermissionProbe permissions;
    Shell::Contributions contributions = Tests::describedPanelSections();
    QStringList calls;
};

const QStringList expectedIds{
    "section.volume", "section.displays", "section.system", "section.network", "section.disks", "section.files",
    "section.battery", "section.clipboard", "section.keyboard", "section.controls", "section.timer",
    "section.devServers", "section.containers", "section.aiUsage", "section.ssh", "tool.palette", "tool.clipboard",
    "tool.scratchpad", "tool.shelf", "window.system", "window.processes", "window.health", "window.space",
    "window.storage", "window.duplicates", "window.applications", "window.find", "window.compress",
    "window.activity", "window.environment", "window.homebrew", "window.servers", "window.networkInspector",
    "window.aiUsage", "window.speedTest", "window.automation", "window.snippets", "tool.radial", "tool.camera",
    "tool.wallpaper", "tool.notifications", "tool.colour", "tool.screenText", "tool.captureArea",
    "tool.captureWindow", "tool.captureScreen", "tool.record", "tool.captureScrolling", "tool.recentCaptures",
    "tool.keyboardCleaning", "tool.presentation", "tool.notchHub", "tool.appUpdates", "tool.diskImage",
    "tool.settings", "tool.panel", "tool.mainWindow", "tool.settings.Sections",
    "tool.settings.Keyboard Shortcuts", "tool.settings.Permissions", "tool.whatsNew", "tool.welcome",
    "tool.report", "tool.update",
};

TEST_F(HubRegistryTest, ListsEveryPlaceOnceInHubOrder)
{
    const HubRegistry hub = registry();
    EXPECT_EQ(hub.ids(), expectedIds);
    EXPECT_EQ(QSet<QString>(expectedIds.cbegin(), expectedIds.cend()).size(), 64);

    QStringList toolIds;
    for (const HubDestination& tool : hub.tools())
        toolIds.append(tool.id);
    EXPECT_EQ(toolIds, expectedIds.mid(15, 4) + expectedIds.mid(37));

    int needingTheFrontApp = 0;
    for (const HubDestination& destination : hub.all())
        needingTheFrontApp += destination.needsFrontmostApp;
    EXPECT_EQ(needingTheFrontApp, 1);
    EXPECT_TRUE(find(hub.all(), QStringLiteral("tool.clipboard")).needsFrontmostApp);
}

TEST_F(HubRegistryTest, EntriesCarryTheirTitlesWordsAndPaletteIds)
{
    struct Case {
        const char* id;
        const char* title;
        const char* symbol;
        QStringList keywords;
        std::optional<QString> paletteId;
        std::optional<QString> group;
    };
    const QList<Case> cases{
        {"section.devServers", "Dev Servers", "chevron.left.forwardslash.chevron.right",
         {"panel", "What is listening on this computer, and its Homebrew services"}, "panel.devServers", {}},
        {"window.system", "System", "cpu",
         {"window", "Monitor", "cpu", "memory", "gpu", "sensors", "monitor", "system monitor"}, {}, "Monitor"},
        {"window.applications", "Applications", "square.stack.3d.up", {"window", "Storage", "uninstall", "remove app"},
         "window.uninstaller", "Storage"},
        {"window.speedTest", "Speed Test", "speedometer", {"window", "Tools"}, "network.speedTest", "Tools"},
        {"window.space", "Space", "square.grid.2x2", {"window", "Storage", "disk", "storage"}, {}, "Storage"},
        {"tool.recentCaptures", "Recent Captures", "photo.on.rectangle.angled",
         {"captures", "screenshots", "recordings", "pins"}, "captures.recent", {}},
        {"tool.settings.Keyboard Shortcuts", "Keyboard Shortcuts Settings", "command",
         {"settings", "preferences", "keys", "hot keys", "bindings"}, "settings.Keyboard Shortcuts", {}},
        {"tool.update", "Check for Updates", "arrow.triangle.2.circlepath",
         {"update", "upgrade", "new version", "tessary"}, "tessary.update", {}},
    };
    const QList<HubDestination> all = registry().all();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.id);
        const HubDestination destination = find(all, QString::fromUtf8(expected.id));
        EXPECT_EQ(destination.title, QString::fromUtf8(expected.title));
        EXPECT_EQ(destination.symbol, QString::fromUtf8(expected.symbol));
        EXPECT_EQ(destination.keywords, expected.keywords);
        EXPECT_EQ(destination.existingPaletteID, expected.paletteId);
        EXPECT_EQ(destination.group, expected.group);
    }
}

TEST_F(HubRegistryTest, DedicatedShortcutsReadTheirKeys)
{
    Core::GlobalShortcut shelf{7, Core::GlobalShortcut::cmdKey, QStringLiteral("x")};
    defaults.setShortcut(shelf, Core::SettingsKeys::shelfShortcut);
    const QList<HubDestination> all = registry().all();

    const HubDestination shelfTool = find(all, QStringLiteral("tool.shelf"));
    ASSERT_TRUE(shelfTool.dedicated);
    EXPECT_EQ(shelfTool.dedicated->key, QStringLiteral("shelf.shortcut"));
    EXPECT_EQ(shelfTool.dedicated->read(), shelf);
    // The palette's shortcut has its default while none was ever chosen.
    EXPECT_EQ(find(all, QStringLiteral("tool.palette")).dedicated->read(), defaults.commandPaletteShortcut());
    EXPECT_TRUE(find(all, QStringLiteral("tool.palette")).dedicated->read());
    EXPECT_FALSE(find(all, QStringLiteral("tool.captureArea")).dedicated->read());
    EXPECT_FALSE(find(all, QStringLiteral("tool.radial")).dedicated);
    EXPECT_FALSE(find(all, QStringLiteral("window.system")).dedicated);
}

TEST_F(HubRegistryTest, SectionsSayWhyTheyCannotBeUsedAndWhatOpensThem)
{
    struct Case {
        const char* name;
        Core::PanelSection section;
        bool panel;          // the panel is in the build
        bool contributed;    // the section's feature is, with its view
        bool runsHere;
        bool switchedOn;
        std::optional<QString> requirement;
        bool fix;
        QString opens;
    };
    using S = Core::PanelSection;
    const QList<Case> cases{
        {"shown", S::network, true, true, true, true, std::nullopt, true, "panel network"},
        {"switched off", S::volume, true, true, true, false, HubRegistry::switchedOff, true, "panel volume"},
        {"cannot run, though on", S::containers, true, true, false, true, HubRegistry::cannotRunHere, false,
         "panel containers"},
        {"no panel, a page", S::ssh, false, false, true, false, std::nullopt, false, "window servers"},
        {"no feature, a page", S::system, true, false, true, true, std::nullopt, false, "window system"},
        {"only its tile's line, a page", S::disks, true, false, true, true, std::nullopt, false, "window storage"},
        {"no panel, no page", S::volume, false, true, true, true, HubRegistry::notSetUp, false,
         "tell Volume Mixer is not set up in this build."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contributions = {};
        const bool runs = c.runsHere;
        Shell::Contributions::PanelSection contributed = Tests::describedPanelSection(c.section);
        contributed.isAvailable = [runs] { return runs; };
        if (c.contributed)
            contributed.make = []() -> QWidget* { return nullptr; };
        else
            contributed.tile = [] { return Shell::PanelTileState{}; };
        contributions.add(contributed);
        QList<Core::PanelSectionPreference> choice;
        for (S section : Core::allCases<S>())
            choice.append({section, section == c.section && c.switchedOn});
        defaults.setPanelSections(choice);

        const HubDestination entry = destination(QStringLiteral("section.") + Core::nameOf(c.section), c.panel);
        EXPECT_EQ(entry.requirement(), c.requirement);
        EXPECT_EQ(entry.fix.has_value(), c.fix);
        entry.open();
        EXPECT_EQ(takeCalls(), QStringList{c.opens});
        if (entry.fix) {
            EXPECT_EQ(entry.fix->title, QStringLiteral("Settings\u2026"));
            entry.fix->run();
            // This settings window has no Sections pane.
            EXPECT_EQ(takeCalls(), QStringList{"tell Sections Settings is not set up in this build."});
        }
    }
}

TEST_F(HubRegistryTest, CaptureToolsNeedScreenRecordingUntilItIsGranted)
{
    const QStringList captures{"tool.captureArea", "tool.captureWindow", "tool.captureScreen", "tool.record",
                               "tool.captureScrolling"};
    for (const QString& id : captures)
        contribute(id);
    const QList<HubDestination> all = registry().all();
    for (const QString& id : captures) {
        SCOPED_TRACE(id.toStdString());
        const HubDestination capture = find(all, id);
        EXPECT_EQ(capture.requirement(), HubRegistry::needsScreenRecording);
        ASSERT_TRUE(capture.fix);
        capture.fix->run();
        EXPECT_EQ(takeCalls(), QStringList{"settings permissions"});
    }

    const HubDestination area = find(all, QStringLiteral("tool.captureArea"));
    permissions.screenRecordingAllowed = true;
    EXPECT_EQ(area.requirement(), std::nullopt);
    area.open();
    EXPECT_EQ(takeCalls(), QStringList{"feature tool.captureArea"});
}

TEST_F(HubRegistryTest, ToolsAskTheSystemFirstAndTheirFeatureNext)
{
    contribute(QStringLiteral("tool.keyboardCleaning"), [] { return std::optional<QString>("Busy"); });
    contribute(QStringLiteral("tool.camera"), [] { return std::optional<QString>("No camera"); });
    const QList<HubDestination> all = registry().all();

    const HubDestination cleaning = find(all, QStringLiteral("tool.keyboardCleaning"));
    EXPECT_EQ(cleaning.requirement(), HubRegistry::needsAccessibility);
    permissions.accessibilityTrusted = true;
    EXPECT_EQ(cleaning.requirement(), QStringLiteral("Busy"));

    const HubDestination camera = find(all, QStringLiteral("tool.camera"));
    EXPECT_EQ(camera.requirement(), QStringLiteral("No camera"));
    EXPECT_FALSE(camera.fix);
}

TEST_F(HubRegistryTest, PlacesWithoutTheirFeatureOpenAPageOrSaySo)
{
    struct Case {
        const char* id;
        std::optional<QString> requirement;
        QString opens;
    };
    const QList<Case> cases{
        {"tool.camera", HubRegistry::notSetUp, "tell Camera Preview is not set up in this build."},
        {"tool.appUpdates", std::nullopt, "window applications"},
        {"tool.update", HubRegistry::notSetUp, "tell Check for Updates is not set up in this build."},
        {"tool.panel", HubRegistry::notSetUp, "tell Tray Panel is not set up in this build."},
        {"tool.mainWindow", std::nullopt, "window -"},
        {"tool.settings", std::nullopt, "settings -"},
        {"tool.settings.Permissions", std::nullopt, "settings permissions"},
        {"tool.settings.Sections", HubRegistry::notSetUp, "tell Sections Settings is not set up in this build."},
        {"window.homebrew", std::nullopt, "window homebrew"},
    };
    const QList<HubDestination> all = registry().all();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HubDestination destination = find(all, QString::fromUtf8(c.id));
        EXPECT_EQ(destination.requirement(), c.requirement);
        EXPECT_FALSE(destination.fix);
        destination.open();
        EXPECT_EQ(takeCalls(), QStringList{c.opens});
    }
}

TEST_F(HubRegistryTest, FeaturesFillTheirPlaces)
{
    contribute(QStringLiteral("tool.update"), [] { return std::optional<QString>(HubRegistry::notSetUp); });
    contribute(QStringLiteral("tool.appUpdates"));
    const HubRegistry hub = registry(true);

    const HubDestination update = find(hub.all(), QStringLiteral("tool.update"));
    EXPECT_EQ(update.requirement(), HubRegistry::notSetUp);
    update.open();
    find(hub.all(), QStringLiteral("tool.appUpdates")).open();
    find(hub.all(), QStringLiteral("tool.panel")).open();
    EXPECT_EQ(takeCalls(), (QStringList{"feature tool.update", "feature tool.appUpdates", "panel -"}));
}

TEST_F(HubRegistryTest, TheNotchHubToolFlipsItsSwitchAndLetsTheHubApplyIt)
{
    contribute(QStringLiteral("tool.notchHub"));
    const HubDestination notch = destination(QStringLiteral("tool.notchHub"));
    notch.open();
    EXPECT_TRUE(store.boolean(QStringLiteral("notchHub.enabled")));
    notch.open();
    EXPECT_FALSE(store.boolean(QStringLiteral("notchHub.enabled")));
    EXPECT_EQ(takeCalls(), (QStringList{"feature tool.notchHub", "feature tool.notchHub"}));
}

TEST_F(HubRegistryTest, TileChoicesAreReconciledWithTheKnownIds)
{
    // The known ids in registry order, less the ones named.
    const auto othersThan = [](const QStringList& named) {
        QStringList ids = expectedIds;
        ids.removeIf([&](const QString& id) { return named.contains(id); });
        return ids;
    };
    const auto enabledIds = [](const QList<Core::HubTilePreference>& tiles) {
        QStringList ids;
        for (const Core::HubTilePreference& tile : tiles)
            ids.append(tile.id + (tile.isEnabled ? "" : " off"));
        return ids;
    };
    struct Case {
        const char* name;
        std::optional<QByteArray> stored;
        QStringList expected;
    };
    const QList<Case> cases{
        {"absent", std::nullopt, expectedIds},
        {"not JSON", QByteArray("[{"), expectedIds},
        {"an element of another shape", QByteArray(R"([{"id":"window.system","isEnabled":"no"}])"), expectedIds},
        {"off, unknown, repeated",
         QByteArray(R"([{"id":"window.system","isEnabled":false},{"id":"tool.gone","isEnabled":true},)"
                    R"({"id":"window.system","isEnabled":true}])"),
         QStringList{"window.system off"} + othersThan({"window.system"})},
        {"kept order", QByteArray(R"([{"id":"tool.update","isEnabled":true},{"id":"section.ssh","isEnabled":false}])"),
         QStringList{"tool.update", "section.ssh off"} + othersThan({"tool.update", "section.ssh"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            store.setObject(Core::SettingsKeys::hubTiles, *c.stored);
        else
            store.removeObject(Core::SettingsKeys::hubTiles);
        EXPECT_EQ(enabledIds(registry().preferences()), c.expected);
        EXPECT_EQ(registry().hasStoredPreferences(), c.stored.has_value());
    }
}

} // namespace
