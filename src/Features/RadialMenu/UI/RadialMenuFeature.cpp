#include "Features/RadialMenu/UI/RadialMenuFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/RadialMenu/RadialMenuLauncher.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuSettings.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/RadialPaletteSource.h"
#include "Features/RadialMenu/UI/RadialMenuController.h"
#include "Features/RadialMenu/UI/RadialMenuSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Windows/FrontAppSnapshot.h"
#include "Platform/Input/InputBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Favourites/FavouriteEntry.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Services/ActionPerforming.h"
#include "Shell/Services/PaletteCatalogue.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace Features::RadialMenu {

namespace {

QRect radialFeatureVisibleArea(QPoint at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

RadialMenuFeature::RadialMenuFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_settings(std::make_unique<RadialMenuSettings>(defaults))
    , m_store(std::make_unique<RadialMenuStore>(m_settings->storedWedges(), m_settings->wedgeCount(),
                                                m_settings->shortcut(), m_settings->persistence()))
{
}

RadialMenuFeature::~RadialMenuFeature() = default;

void RadialMenuFeature::install(UI::FeatureContext& context)
{
    m_recorders = &context.shortcutRecorders;
    Shell::Contributions& contributions = context.contributions;
    m_model = std::make_unique<RadialMenuModel>([&icons = context.fileIcons](const QString& path) -> std::optional<QIcon> {
        if (!QFileInfo::exists(path))
            return std::nullopt;
        return icons.icon(path);
    });
    m_controller = std::make_unique<RadialMenuController>(
        RadialMenuController::Collaborators{
            .store = *m_store,
            .registry = context.core.shortcutRegistry(),
            .pointer = m_platform.input().pointerReader(),
            .taps = m_platform.input().inputTapMaker(),
            .frontmost = m_platform.desktop().frontmostApplication(),
            .windows = m_platform.desktop().ownWindows(),
            .visibleArea = &radialFeatureVisibleArea,
            .showHUD = [&hud = context.hud](const QString& text, const QString& symbol) {
                hud.show(text, symbol, UI::HUD::primaryTint());
            },
            .openSettings = [&window = context.settingsWindow] {
                window.show(Shell::SettingsPanes::id(Shell::SettingsPane::radialMenu));
            },
            .seeThrough = UI::RoundedWindowShape::desktopShowsThrough(),
            .ownAppID = QStringLiteral("tessary"),
        },
        *m_model);
    RadialMenuController& controller = *m_controller;
    RadialMenuStore& store = *m_store;

    // Without the palette the ring has no rows; without the shortcuts a wedge runs nothing.
    const Shell::ServiceRef<Shell::PaletteCatalogue> rows(context.services);
    m_launcher = std::make_unique<RadialMenuLauncher>(RadialMenuLauncher::Collaborators{
        .store = store,
        .catalogue = [rows] { return rows ? rows->all() : QList<Shell::Action>(); },
        .favourites = [favourites = context.favourites] {
            Shell::FavouritesStore& chosen = favourites();
            return chosen.entries(chosen.ids());
        },
        .fileRows = [rows](const QString& path) { return rows ? rows->fileRows(path) : QList<Shell::Action>(); },
        .run = [actions = Shell::ServiceRef<Shell::ActionPerforming>(context.services)](
                   const QString& actionID, const QString& title, const std::optional<QString>& handBackTo,
                   const RadialMenuLauncher::Fallback& fallback) {
            if (actions)
                actions->perform(actionID, title, handBackTo, fallback);
        },
    });
    m_paletteSource = std::make_unique<RadialPaletteSource>(
        store, RadialPaletteSource::Opens{
                   .radialMenu = [&controller] { controller.open(0); },
                   .palette = [&contributions] {
                       if (const auto& opener = contributions.paletteOpener(); opener.open)
                           opener.open(std::nullopt);
                   },
               });

    contributions.add(Shell::Contributions::Settings{QStringLiteral("radialMenu"), RadialMenuSettings::declarations()});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::radialMenu, m_paletteSource.get()});
    contributions.add(Shell::Contributions::Launch{
        Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu, [this, &controller] {
            m_launcher->start({controller.catalogue, controller.perform, [&controller] { controller.registerShortcut(); }});
        }});
    // Another pane (the keyboard shortcuts) may have stored a new shortcut.
    contributions.add(Shell::Contributions::ShortcutOwner{
        RadialMenuController::shortcutOwner,
        [&store, &controller, &settings = *m_settings] {
            if (store.shortcut() != settings.shortcut())
                store.setShortcut(settings.shortcut());
            else
                controller.registerShortcut();
        }});
    contributions.add(Shell::Contributions::HubPlace{QString::fromLatin1(Shell::PaletteActionIDs::toolRadial),
                                                     [&controller] { controller.open(0); }});
    addControl(context);
    addSettingsPane(context);
}

void RadialMenuFeature::addControl(UI::FeatureContext& context)
{
    // In the text and keyboard group, after the input source badge.
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("text"), 3, [&store = *m_store, &controller = *m_controller] {
            Shell::Control control{
                .id = QStringLiteral("radialMenu"),
                .title = QStringLiteral("Radial menu"),
                .summary = QStringLiteral("A shortcut opens a ring of your own actions around the pointer."),
                .symbol = QStringLiteral("circle.dashed"),
            };
            if (!store.shortcut()) {
                control.requirement = Shell::ControlRequirement::needsShortcut();
                control.fixPane = Shell::SettingsPane::radialMenu;
            } else if (store.shortcutIsTaken()) {
                control.requirement = Shell::ControlRequirement::shortcutTaken();
            }
            control.open = [&controller] { controller.open(0); };
            control.isOn = [&store] { return store.shortcut().has_value(); };
            control.setOn = [&store](bool on) {
                if (!on)
                    store.setShortcut(std::nullopt);
            };
            return QList<Shell::Control>{control};
        }});
}

void RadialMenuFeature::addSettingsPane(UI::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::radialMenu,
        .rawValue = QStringLiteral("Radial Menu"),
        .navigationTitle = {},
        .symbol = QStringLiteral("circle.dashed"),
        .tint = Core::Tint::purple,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 2,
        .make = [this, &picker = context.filePicker, &icons = context.fileIcons]() -> QWidget* {
            return new RadialMenuSettingsSection(
                *m_store, RadialMenuSettingsSection::Dependencies{
                              .catalogue = m_controller->catalogue,
                              .recorder = m_recorders->maker(),
                              .filePicker = picker,
                              .lookIcon = [&icons](const QString& path) -> std::optional<QIcon> {
                                  return icons.icon(path);
                              },
                          });
        },
        .synonyms = {QStringLiteral("radial menu"), QStringLiteral("pie menu"), QStringLiteral("wheel"),
                     QStringLiteral("ring"), QStringLiteral("wedges"), QStringLiteral("shortcut")},
        .labels = {QStringLiteral("Open the radial menu"), QStringLiteral("Wedges"), QStringLiteral("Label"),
                   QStringLiteral("Search actions, apps, scripts, settings"), QStringLiteral("Radial menu")},
    });
}

} // namespace Features::RadialMenu
