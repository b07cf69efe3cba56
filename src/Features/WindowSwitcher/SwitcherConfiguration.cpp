#include "Features/WindowSwitcher/SwitcherConfiguration.h"

#include "Core/Settings/Defaults.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Shell/Settings/ShortcutSetting.h"

namespace Features::WindowSwitcher {

namespace {

constexpr int64_t tabKey = 48;
constexpr uint64_t commandFlag = 0x100000;
constexpr uint64_t shiftFlag = 0x20000;
constexpr uint64_t optionFlag = 0x80000;
constexpr uint64_t controlFlag = 0x40000;

} // namespace

SwitcherConfiguration SwitcherConfiguration::read(Core::Defaults& defaults)
{
    const Core::SettingsRules& rules = defaults.rules();
    return {rules.read(WindowSwitcherSettings::enabled),
            Shell::ShortcutSetting::stored(defaults, WindowSwitcherSettings::shortcutKey),
            rules.read(WindowSwitcherSettings::replacesCommandTab), rules.read(WindowSwitcherSettings::showsPreviews)};
}

QList<SwitcherTrigger> SwitcherConfiguration::triggers(bool enabled, const std::optional<Core::GlobalShortcut>& shortcut,
                                                       bool replacesCommandTab)
{
    QList<SwitcherTrigger> triggers;
    if (!enabled)
        return triggers;
    if (shortcut) {
        uint64_t mask = 0;
        if (shortcut->carbonModifiers & Core::GlobalShortcut::cmdKey)
            mask |= commandFlag;
        if (shortcut->carbonModifiers & Core::GlobalShortcut::shiftKey)
            mask |= shiftFlag;
        if (shortcut->carbonModifiers & Core::GlobalShortcut::optionKey)
            mask |= optionFlag;
        if (shortcut->carbonModifiers & Core::GlobalShortcut::controlKey)
            mask |= controlFlag;
        if (mask != 0)
            triggers.append({int64_t(shortcut->keyCode), mask});
    }
    const SwitcherTrigger commandTab{tabKey, commandFlag};
    if (replacesCommandTab && !triggers.contains(commandTab))
        triggers.append(commandTab);
    return triggers;
}

} // namespace Features::WindowSwitcher
