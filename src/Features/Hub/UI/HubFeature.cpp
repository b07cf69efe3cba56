#include "Features/Hub/UI/HubFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Hub/HubSettings.h"
#include "Features/Hub/UI/HubController.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"

namespace Features::Hub {

HubFeature::HubFeature(Platform::Backends& platform, Core::Defaults& defaults, Shortcuts shortcuts)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_shortcuts(shortcuts)
{
}

HubFeature::~HubFeature() = default;

void HubFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Features::Shortcuts::ActionShortcutStore& store = m_shortcuts.store;
    m_controller = std::make_unique<HubController>(HubController::Collaborators{
        .lists = [&hub = context.hub, favourites = context.favourites, &store] {
            Shell::FavouritesStore& chosen = favourites();
            return HubTileLists::build(hub.all(), chosen.entries(chosen.ids()), [&store](const QString& actionID) {
                const auto binding = store.binding(actionID);
                return binding ? std::optional(binding->shortcut) : std::nullopt;
            });
        },
        .frontmost = m_platform.desktop().frontmostApplication(),
        .layout = m_platform.input().keyboardLayout(),
        .registry = context.core.shortcutRegistry(),
        .shortcut = [&defaults = m_defaults] { return defaults.shortcut(HubSettings::shortcutKey); },
        .perform = [&actions = m_shortcuts.actions](const QString& actionID, const QString& title,
                                                    const std::optional<QString>& handBackTo) {
            actions.perform(actionID, title, handBackTo);
        },
        .openSettings = [&window = context.settingsWindow] {
            window.show(Shell::SettingsPanes::id(Shell::SettingsPane::hub));
        },
        .ownAppID = QStringLiteral("tessary"),
        .heldKeys = &m_platform.input().hotKeys(),
    });
    HubController& controller = *m_controller;
    const auto registerShortcut = [&controller] { controller.registerShortcut(); };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPanelShortcuts, registerShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{HubController::shortcutOwner, registerShortcut});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openHub,
        [&controller](const QVariant&) { controller.show(); },
        [&controller, &defaults = m_defaults](Shell::StatusMenuState& state) {
            Shell::StatusMenuState::ShortcutItem item;
            if (controller.isShortcutRegistered())
                item.registeredShortcut = defaults.shortcut(HubSettings::shortcutKey);
            state.hub = item;
        },
    });
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 7,
        [&defaults = m_defaults, &contributions, &registry = context.core.shortcutRegistry()] {
            return QList<Shell::Control>{Shell::ControlSwitches::shortcut(
                {QStringLiteral("hub"), QStringLiteral("Hub"),
                 QStringLiteral("A shortcut opens a grid of tiles for every tool and section."),
                 QStringLiteral("square.grid.3x3")},
                {defaults, contributions, registry, HubSettings::shortcutKey, HubController::shortcutOwner,
                 Shell::SettingsPane::hub, false, true, true})};
        }});
}

} // namespace Features::Hub
