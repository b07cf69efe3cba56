#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/DiskImages/DiskImagesSettings.h"
#include "Features/Disks/DisksSettings.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Input/InputSettings.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Features/MenuBarSections/MenuBarSectionsSettings.h"
#include "Features/Network/NetworkSettings.h"
#include "Features/Presentation/PresentationSettings.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// One key of the features' settings: what a stored value (none: nothing
// stored) reads as, as a number (a switch as 0 or 1, none as -1).
struct LoadCase {
    const char* key;
    std::optional<double> stored;
    double read;
};

template <typename T> std::function<double(Core::SettingsRules&)> reading(const Core::Setting<T>& setting)
{
    return [&setting](Core::SettingsRules& rules) {
        if constexpr (std::is_same_v<T, std::optional<double>>) {
            const std::optional<double> value = rules.read(setting);
            return value ? *value : -1.0;
        } else {
            return double(rules.read(setting));
        }
    };
}

} // namespace

// Every number and switch the settings panes show loads by its own rule:
// an empty store gives the defaults, and values out of range are held or
// replaced as each key says.
TEST(FeatureSettingsLoadRules, EachKeyLoadsItsDefaultAndHoldsItsRange)
{
    using namespace Features;
    const QHash<QString, std::function<double(Core::SettingsRules&)>> read{
        {"clipboard.historyEnabled", reading(Clipboard::ClipboardSettings::Declared::historyEnabled)},
        {"clipboard.maxEntries", reading(Clipboard::ClipboardSettings::Declared::maxEntries)},
        {"clipboard.pollInterval", reading(Clipboard::ClipboardSettings::Declared::pollInterval)},
        {"clipboard.autoClearInterval", reading(Clipboard::ClipboardSettings::Declared::autoClearInterval)},
        {"keyboardCleaning.timeout", reading(Input::InputSettings::keyboardCleaningTimeout)},
        {"keyboardCleaning.blocksMediaKeys", reading(Input::InputSettings::keyboardCleaningBlocksMediaKeys)},
        {"displays.brightnessStep", reading(Displays::DisplaysSettings::Declared::brightnessStep)},
        {"keepAwake.duration", reading(KeepAwake::KeepAwakeSettings::Declared::duration)},
        {"keepAwake.showsInMenuBar", reading(KeepAwake::KeepAwakeSettings::Declared::showsInMenuBar)},
        {"mixer.headphoneGuard.enabled", reading(Sound::SoundSettings::Declared::headphoneGuardEnabled)},
        {"mixer.headphoneGuard.level", reading(Sound::SoundSettings::Declared::headphoneGuardLevel)},
        {"diskImages.offersInstall", reading(DiskImages::DiskImagesSettings::offersInstall)},
        {"recentFiles.count", reading(RecentFiles::RecentFilesSettings::count)},
        {"sensors.enabled", reading(SystemMonitor::SystemMonitorSettings::sensorsEnabled)},
        {"sensors.pollInterval", reading(SystemMonitor::SystemMonitorSettings::sensorsPollInterval)},
        {"disks.pollInterval", reading(Disks::DisksSettings::pollInterval)},
        {"network.pollInterval", reading(Network::NetworkSettings::pollInterval)},
        {"presentation.hidesDesktop", reading(Presentation::PresentationSettings::Declared::hidesDesktop)},
        {"snippets.enabled", reading(Snippets::SnippetsSettings::enabled)},
        {"menuBarSections.autoHideDelay", reading(MenuBarSections::MenuBarSectionsSettings::autoHideDelay)},
    };
    const LoadCase cases[] = {
        {"clipboard.historyEnabled", std::nullopt, 1}, {"clipboard.maxEntries", std::nullopt, 200},
        {"clipboard.maxEntries", 0, 200},              {"clipboard.maxEntries", -3, 200},
        {"clipboard.maxEntries", 5000, 2000},          {"clipboard.pollInterval", std::nullopt, 0.5},
        {"clipboard.pollInterval", 0.05, 0.2},         {"clipboard.pollInterval", 9, 5},
        {"clipboard.autoClearInterval", std::nullopt, 0}, {"clipboard.autoClearInterval", 30, 60},
        {"clipboard.autoClearInterval", 100000, 86400}, {"clipboard.autoClearInterval", -1, 0},
        {"keyboardCleaning.timeout", std::nullopt, 90}, {"keyboardCleaning.timeout", 0, 90},
        {"keyboardCleaning.timeout", 1000, 600},       {"keyboardCleaning.blocksMediaKeys", std::nullopt, 1},
        {"displays.brightnessStep", std::nullopt, 0.1}, {"displays.brightnessStep", 0.5, 0.25},
        {"displays.brightnessStep", 0.01, 0.05},       {"keepAwake.duration", std::nullopt, 0},
        {"keepAwake.duration", 30, 60},                {"keepAwake.duration", 100000, 86400},
        {"keepAwake.showsInMenuBar", std::nullopt, 1}, {"mixer.headphoneGuard.enabled", std::nullopt, 0},
        {"mixer.headphoneGuard.level", std::nullopt, 0.2}, {"mixer.headphoneGuard.level", 0.8, 0.5},
        {"diskImages.offersInstall", std::nullopt, 0}, {"recentFiles.count", std::nullopt, 8},
        {"recentFiles.count", 1, 3},                   {"recentFiles.count", 50, 30},
        {"recentFiles.count", 0, 8},                   {"sensors.enabled", std::nullopt, 1},
        {"sensors.pollInterval", std::nullopt, 5},     {"sensors.pollInterval", 60, 30},
        {"sensors.pollInterval", 1, 2},                {"disks.pollInterval", std::nullopt, 2},
        {"disks.pollInterval", 0, 2},                  {"disks.pollInterval", 25, 10},
        {"disks.pollInterval", 0.4, 1},                {"network.pollInterval", std::nullopt, 1},
        {"network.pollInterval", 0.2, 0.5},            {"network.pollInterval", 0, 1},
        {"presentation.hidesDesktop", std::nullopt, 1}, {"snippets.enabled", std::nullopt, 0},
        {"menuBarSections.autoHideDelay", std::nullopt, 10}, {"menuBarSections.autoHideDelay", 0, -1},
        {"menuBarSections.autoHideDelay", 2.5, 3},
    };
    for (const LoadCase& c : cases) {
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        if (c.stored)
            store.setObject(QString::fromLatin1(c.key), Platform::SettingsValue(*c.stored));
        ASSERT_TRUE(read.contains(QString::fromLatin1(c.key))) << c.key;
        EXPECT_DOUBLE_EQ(read.value(QString::fromLatin1(c.key))(defaults.rules()), c.read)
            << c.key << " stored as " << (c.stored ? std::to_string(*c.stored) : std::string("nothing"));
    }
}
