#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "SettingVariant.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Platform::SettingsValue;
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

QList<Reading> everySetting()
{
    QList<Reading> readings{
        READING(commandPaletteShortcut), READING(panelSections), READING(panelShowsDisplaySlider),
        READING(panelShowsSoundSlider), READING(mainWindowCollapsedGroups), READING(firstLaunchDate),
        READING(recentFilesEnabled),
    };
    for (const QString& key : singleShortcutKeys)
        readings.append({key, [key](const Core::Defaults& d) { return variantOf(d.shortcut(key)); }});
    for (const QString& key : shortcutMapKeys)
        readings.append({key, [key](const Core::Defaults& d) { return variantOf(d.shortcutMap(key)); }});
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
    for (const char* key : {"panel.showsDisplaySlider", "panel.showsSoundSlider", "recentFiles.enabled"})
        store.setObject(QString::fromUtf8(key), false);
    const QList<std::pair<const char*, SettingsValue>> plain{
        {"mainWindow.collapsedGroups", QStringList{"Storage"}},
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
