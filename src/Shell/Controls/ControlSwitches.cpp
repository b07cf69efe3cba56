#include "Shell/Controls/ControlSwitches.h"

#include "Core/Settings/SettingsRules.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Settings/ShortcutSetting.h"

namespace Shell {

Control ControlSwitches::plain(Texts texts)
{
    Control control;
    control.id = std::move(texts.id);
    control.title = std::move(texts.title);
    control.summary = std::move(texts.summary);
    control.symbol = std::move(texts.symbol);
    control.inPalette = texts.inPalette;
    return control;
}

Control ControlSwitches::settings(Texts texts, Setting setting)
{
    Control control = plain(std::move(texts));
    control.requirement = std::move(setting.requirement);
    control.fixPane = setting.fixPane;
    control.isOn = [&rules = setting.rules, key = setting.setting] { return rules.read(key); };
    control.setOn = [&rules = setting.rules, key = setting.setting, apply = std::move(setting.apply)](bool value) {
        rules.write(key, value);
        if (apply)
            apply(value);
    };
    return control;
}

Control ControlSwitches::shortcut(Texts texts, Shortcut shortcut)
{
    Control control = plain(std::move(texts));
    const ShortcutSetting stored(shortcut.defaults, shortcut.contributions, shortcut.registry, shortcut.key,
                                 shortcut.owner);
    if (shortcut.needsAccessibility && !shortcut.accessibilityTrusted) {
        control.requirement = ControlRequirement::needsAccessibility();
    } else if (!stored.value()) {
        control.requirement = ControlRequirement::needsShortcut();
        control.fixPane = shortcut.fixPane;
    } else if (shortcut.reportsTaken && stored.isTaken()) {
        control.requirement = ControlRequirement::shortcutTaken();
    }
    control.isOn = [&defaults = shortcut.defaults, key = shortcut.key] {
        return ShortcutSetting::stored(defaults, key).has_value();
    };
    control.setOn = [&defaults = shortcut.defaults, &contributions = shortcut.contributions,
                     &registry = shortcut.registry, key = shortcut.key, owner = shortcut.owner](bool value) {
        if (!value)
            ShortcutSetting(defaults, contributions, registry, key, owner).set(std::nullopt);
    };
    return control;
}

Control ControlSwitches::input(Texts texts, Input input)
{
    Control control = plain(std::move(texts));
    const QString missing =
        input.missingPermission.isEmpty() ? ControlRequirement::needsAccessibility() : input.missingPermission;
    if (input.unavailable)
        control.requirement = input.unavailable;
    else if (input.rules.read(input.setting) && !input.permitted())
        control.requirement = missing;
    control.fixPane = input.fixPane;
    control.isOn = [&rules = input.rules, key = input.setting] { return rules.read(key); };
    control.setOn = [&rules = input.rules, key = input.setting, permitted = input.permitted,
                     offer = std::move(input.offerPermission), apply = std::move(input.apply)](bool value) {
        rules.write(key, value);
        if (value && !permitted() && offer)
            offer();
        if (apply)
            apply();
    };
    return control;
}

std::function<bool()> ControlSwitches::accessibility(Platform::PermissionProbe& probe)
{
    return [&probe] { return probe.isAccessibilityTrusted(); };
}

} // namespace Shell
