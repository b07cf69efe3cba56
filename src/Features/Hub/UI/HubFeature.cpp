#include "Features/Hub/UI/HubFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Hub/HubSettings.h"
#include "Features/Hub/HubPaletteSource.h"
#include "Features/Hub/HubSettingsModel.h"
#include "Features/Hub/UI/HubController.h"
#include "Shell/Favourites/FavouriteEntry.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Palette/PaletteSlot.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Shell/Services/ActionPerforming.h"
#include "Shell/Services/ActionShortcutBindings.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/Settings/ShortcutRecorders.h"

namespace Features::Hub {

HubFeature::HubFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
{
}

HubFeature::~HubFeature() = default;

void HubFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    // Without the shortcuts feature no tile shows a shortcut and no favourite action runs.
    const Shell::ServiceRef<Shell::ActionShortcutBindings> bindings(context.services);
    m_controller = std::make_unique<HubController>(HubController::Collaborators{
        .lists = [&hub = context.hub, favourites = context.favourites, bindings] {
            Shell::FavouritesStore& chosen = favourites();
            return HubTileLists::build(hub.all(), chosen.entries(chosen.ids()), [bindings](const QString& actionID) {
                return bindings ? bindings->shortcut(actionID) : std::nullopt;
            });
        },
        .frontmost = m_platform.desktop().frontmostApplication(),
        .layout = m_platform.input().keyboardLayout(),
        .registry = context.core.shortcutRegistry(),
        .shortcut = [&defaults = m_defaults] { return defaults.shortcut(HubSettings::shortcutKey); },
        .perform = [actions = Shell::ServiceRef<Shell::ActionPerforming>(context.services)](
                       const QString& actionID, const QString& title, const std::optional<QString>& handBackTo) {
            if (actions)
                actions->perform(actionID, title, handBackTo, {});
        },
        .openSettings = [&window = context.settingsWindow] {
            window.show(Shell::SettingsPanes::id(Shell::SettingsPane::hub));
        },
        .ownAppID = QStringLiteral("tessary"),
        .windows = m_platform.desktop().ownWindows(),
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
    addSettingsPane(context);
    m_paletteRows = std::make_unique<HubPaletteSource>(
        context.hub, HubPaletteRows::Hooks{
                         .showHub = [&controller] { controller.show(); },
                         .showPanelHome = [&panel = context.panel] {
                             panel.controller().show(panel.controller().currentAnchor(), false);
                         },
                         .showMainWindow = [&window = context.mainWindow] { window.show(); },
                     });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::hub, m_paletteRows.get()});
}

void HubFeature::addSettingsPane(UI::FeatureContext& context)
{
    const auto makeModel = [this, &context](Shell::ActionShortcutBindings& bindings) {
        return std::make_unique<HubSettingsModel>(HubSettingsModel::Collaborators{
            .bindings = bindings,
            .hubShortcut = [&defaults = m_defaults] { return defaults.shortcut(HubSettings::shortcutKey); },
            .saveHubShortcut = [&defaults = m_defaults, &contributions = context.contributions,
                                &registry = context.core.shortcutRegistry(), &controller = *m_controller](const auto& shortcut) {
                Shell::ShortcutSetting(defaults, contributions, registry, HubSettings::shortcutKey, HubController::shortcutOwner)
                    .set(shortcut);
                return controller.isShortcutRegistered();
            },
            .favourites = [favourites = context.favourites] { return favourites().ids(); },
            .commitFavourites = [favourites = context.favourites](const QStringList& ids) { favourites().commit(ids); },
            .defaultFavourites = [&hub = context.hub] { return Shell::FavouritesStore::seedFromHub(hub, false); },
        });
    };
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::hub,
        .rawValue = QStringLiteral("Hub"),
        .navigationTitle = {},
        .symbol = QStringLiteral("square.grid.3x3"),
        .tint = Core::Tint::mint,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 1,
        .make = [this, makeModel, &context, found = Shell::ServiceRef<Shell::ActionShortcutBindings>(context.services)]()
            -> QWidget* {
            // The pane binds palette actions: without their shortcuts it has nothing to show.
            if (!found)
                return nullptr;
            Shell::ActionShortcutBindings& bindings = *found.get();
            HubController& controller = *m_controller;
            return new HubSettingsView(
                makeModel(bindings), HubSettingsView::Dependencies{
                                 .destinations = [&hub = context.hub] { return hub.all(); },
                                 .entries = [favourites = context.favourites] {
                                     Shell::FavouritesStore& chosen = favourites();
                                     return chosen.entries(chosen.ids());
                                 },
                                 .favourites = [favourites = context.favourites] { return favourites().ids(); },
                                 .commitFavourites = [favourites = context.favourites](const QStringList& ids) {
                                     favourites().commit(ids);
                                 },
                                 .binding = [&bindings](const QString& id) { return bindings.shortcut(id); },
                                 .isUnavailable = [&bindings](const QString& id) { return bindings.isUnavailable(id); },
                                 .showHub = [&controller] { controller.show(); },
                                 .recorder = m_recorders->maker(),
                             });
        },
        .synonyms = {QStringLiteral("hub"), QStringLiteral("tiles"), QStringLiteral("grid"), QStringLiteral("quick panel"),
                     QStringLiteral("tile shortcuts"), QStringLiteral("reorder")},
        .labels = {QStringLiteral("Show it now"), QStringLiteral("Hub"), QStringLiteral("Favourites"),
                   QStringLiteral("Suggested shortcuts")},
    });
}

} // namespace Features::Hub
