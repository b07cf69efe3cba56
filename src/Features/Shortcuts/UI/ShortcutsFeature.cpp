#include "Features/Shortcuts/UI/ShortcutsFeature.h"

#include "Core/Permissions/PrivacyPane.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Shortcuts/ActionShortcutBindingsProvider.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Features/Shortcuts/UI/ActionShortcutWindowController.h"
#include "Features/Shortcuts/UI/ActionShortcutsSettingsSection.h"
#include "Features/Shortcuts/UI/KeyboardShortcutsPane.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ActionPerforming.h"
#include "Shell/Services/ActionShortcutBindings.h"
#include "Shell/Services/PaletteCatalogue.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PermissionOffer.h"
#include "UI/Settings/SettingsWindowController.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QMainWindow>
#include <QCoreApplication>
#include <QTimer>

namespace Features::Shortcuts {

namespace {

void runLaterOnGuiThread(int ms, std::function<void()> work)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(work));
}

} // namespace

ShortcutsFeature::ShortcutsFeature(Platform::Backends& platform, Core::Defaults& defaults, Core::CoreServices& core)
    : m_platform(platform)
    , m_core(core)
    , m_store(std::make_unique<ActionShortcutStore>(ActionShortcutStore::Storage::in(defaults.store())))
{
    m_catalogue = std::make_unique<ShortcutCatalogue>(ShortcutCatalogue::Collaborators{
        .defaults = defaults,
        .registry = core.shortcutRegistry(),
        .actions = *m_store,
        .isSystemShortcut = [&system = core.systemShortcuts()](const Core::GlobalShortcut& shortcut) {
            return system.contains(shortcut);
        },
        .registerAgain = [this](const QString& owner) { registerOwnerAgain(owner); },
    });
}

ShortcutsFeature::~ShortcutsFeature() = default;

void ShortcutsFeature::install(UI::FeatureContext& context)
{
    m_contributions = &context.contributions;
    m_recorderHooks = {
        .suspendHotKeys = [&hotKeys = m_core.hotKeys()] { hotKeys.suspendAll(); },
        .resumeHotKeys = [&hotKeys = m_core.hotKeys()] { hotKeys.resumeAll(); },
        .announce = [&hud = context.hud](const QString& text) { hud.announce(text); },
        .later = &runLaterOnGuiThread,
    };
    m_window = std::make_unique<ActionShortcutWindowController>(*m_catalogue, m_recorderHooks);
    // Every pane records its shortcuts with this recorder.
    context.shortcutRecorders.provide([this](QWidget* parent, const std::optional<QString>& owner, const QString& label,
                                             auto read, auto write) -> QWidget* {
        return new ShortcutRecorder(*m_catalogue, {std::move(read), std::move(write)},
                                    {.owner = owner, .label = label.isEmpty() ? std::nullopt : std::optional(label)},
                                    parent, m_recorderHooks);
    });

    // None in a build without the palette: no rows, and nothing to open.
    const Shell::ServiceRef<Shell::PaletteCatalogue> palette(context.services);
    m_actionShortcuts = std::make_unique<ActionShortcuts>(ActionShortcuts::Collaborators{
        .store = *m_store,
        .catalogue = *m_catalogue,
        .catalogueRows = [palette] { return palette ? palette->all() : QList<Shell::Action>(); },
        .openPaletteWithQuery = [palette](const QString& query) {
            if (palette)
                palette->openWithQuery(query);
        },
        .openPaletteForArgument = [palette](const Shell::Action& action) {
            if (palette)
                palette->openForArguments(action);
        },
        .showMessage = [&hud = context.hud](const QString& text, const QString& symbol, bool isError) {
            hud.show(text, symbol, isError ? UI::HUD::errorTint : UI::HUD::primaryTint());
        },
        .isAccessibilityTrusted = [&permissions = m_platform.permissions().permissionProbe()] {
            return permissions.isAccessibilityTrusted();
        },
        .offerAccessibility = [&offer = context.permissionOffer](const QString& sentence) {
            offer.show(sentence, Core::PrivacyPane::accessibility);
        },
        .frontmostApp = [&frontApp = m_platform.desktop().frontmostApplication()] { return frontApp.identifier(); },
        // Nothing hands an application over by identifier yet: the hub and
        // the radial menu that would are not part of this build.
        .activateApp = [](const QString&) {},
        .ownAppID = QStringLiteral("tessary"),
        .later = &runLaterOnGuiThread,
        .openShortcutWindow = [window = m_window.get()](const QString& title, const auto& current, auto assign) {
            window->show(title, current, std::move(assign));
        },
    });
    m_verbSource = std::make_unique<ActionShortcutVerbSource>(
        *m_actionShortcuts, [palette](const QString& id) { return palette && palette->shows(id); });

    m_bindings = std::make_unique<ActionShortcutBindingsProvider>(*m_store, *m_actionShortcuts, *m_catalogue);
    context.services.provide<Shell::ActionPerforming>(*m_actionShortcuts);
    context.services.provide<Shell::ActionShortcutBindings>(*m_bindings);

    Shell::Contributions& contributions = context.contributions;
    // The palette's action shortcuts, kept whole by their store.
    contributions.add(Shell::Contributions::Settings{QStringLiteral("shortcuts"), {{ActionShortcutStore::key}}});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::shortcutVerbs, m_verbSource.get()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerActionShortcuts,
                                                   [this] { m_actionShortcuts->start(); }});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::shortcuts,
        .rawValue = QStringLiteral("Keyboard Shortcuts"),
        .symbol = QStringLiteral("command"),
        .tint = Core::Tint::indigo,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 2,
        .make = [this, &settings = context.settingsWindow] {
            return static_cast<QWidget*>(new KeyboardShortcutsPane(
                *m_catalogue, *m_actionShortcuts, [&settings](const QString& pane) { settings.show(pane); },
                m_recorderHooks));
        },
        .synonyms = {QStringLiteral("keyboard shortcuts"), QStringLiteral("hot keys"), QStringLiteral("hotkeys"),
         QStringLiteral("global shortcut"), QStringLiteral("conflict"), QStringLiteral("taken"),
         QStringLiteral("already used"), QStringLiteral("clear shortcut"), QStringLiteral("key combination")},
        .labels = {QStringLiteral("Search shortcuts"), QStringLiteral("Needs attention"), QStringLiteral("Palette actions"),
         QStringLiteral("Keyboard shortcuts")}});
    // Between the palette's bookmarks and its contacts.
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::commandPalette,
        .position = 10,
        .labels = ActionShortcutsSettingsSection::labels(),
        .make = [this]() -> QWidget* { return new ActionShortcutsSettingsSection(*m_store); },
    });
}

void ShortcutsFeature::registerOwnerAgain(const QString& owner) const
{
    if (!m_contributions)
        return;
    // The window shortcuts share one owner per map ("windowPositionShortcuts").
    const QString family = owner.section(u'.', 0, 0);
    for (const Shell::Contributions::ShortcutOwner& registered : m_contributions->shortcutOwners()) {
        if ((registered.owner == owner || registered.owner == family) && registered.registerShortcuts) {
            registered.registerShortcuts();
            return;
        }
    }
}

} // namespace Features::Shortcuts
