#include "Features/QuickActions/QuickPaletteSource.h"

#include "Features/QuickActions/QuickActionService.h"

namespace Features::QuickActions {

QuickPaletteSource::QuickPaletteSource(QuickActionService& service)
    : m_service(service)
{
}

QStringList QuickPaletteSource::keywords(QuickAction action)
{
    const auto words = [](std::initializer_list<const char*> list) {
        QStringList result;
        for (const char* word : list)
            result.append(QString::fromLatin1(word));
        return result;
    };
    switch (action) {
    case QuickAction::darkMode:
        return words({"appearance", "dark", "dark mode", "light", "light mode", "theme", "night"});
    case QuickAction::hiddenFiles:
        return words({"file manager", "dotfiles", "show", "hide", "library"});
    case QuickAction::desktopIcons:
        return words({"file manager", "clean desktop", "hide", "show"});
    case QuickAction::fixedSpaces:
        return words({"spaces", "desktops", "workspaces", "reorder", "rearrange", "order"});
    case QuickAction::keyboardLight:
        return words({"keyboard", "backlight", "light", "illumination", "on", "off"});
    case QuickAction::lockScreen:
        return words({"lock", "login", "away", "secure"});
    case QuickAction::sleepMac:
        return words({"sleep", "suspend", "standby", "nap", "rest"});
    case QuickAction::sleepDisplay:
        return words({"screen", "display", "sleep", "off", "monitor"});
    case QuickAction::screenSaver:
        return words({"screensaver", "idle"});
    case QuickAction::ejectAll:
        return words({"unmount", "usb", "external", "drives", "volumes"});
    }
    return {};
}

Shell::PaletteSource::Rows QuickPaletteSource::rowsOf(QuickActionService& service)
{
    Rows rows;
    for (QuickAction action : QuickActions::all()) {
        const auto state = service.states().constFind(action);
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("quick.") + QuickActions::rawValue(action),
            .title = QuickActions::commandTitle(
                action, state == service.states().cend() ? std::nullopt : std::optional<bool>(*state)),
            .symbol = QuickActions::symbol(action),
            .group = QStringLiteral("Quick actions"),
            .run = [&service, action] { service.perform(action); },
            .subtitle = QuickActions::summary(action),
            .keywords = keywords(action),
            .requirement = service.displayedRequirement(action),
        });
    }
    return rows;
}

Shell::PaletteSource::Rows QuickPaletteSource::rows(const Shell::PaletteOpening&)
{
    m_service.refresh();
    return rowsOf(m_service);
}

} // namespace Features::QuickActions
