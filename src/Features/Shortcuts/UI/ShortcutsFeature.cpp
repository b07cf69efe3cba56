#include "Features/Shortcuts/UI/ShortcutsFeature.h"

#include "Core/Permissions/PrivacyPane.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Features/Shortcuts/UI/ActionShortcutWindowController.h"
#include "Features/Shortcuts/UI/KeyboardShortcutsPane.h"
#include "Platform/Desktop/FrontmostApplication.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Shell/Contributions.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PermissionOffer.h"

#include <QCoreApplication>
#include <QTimer>

namespace Features::Shortcuts {

namespace {

void runLaterOnGuiThread(int ms, std::function<void()> work)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(work));
}

} // namespace

ShortcutsFeature::ShortcutsFeature(Needs needs)
    : m_needs(needs)
    , m_store(std::make_unique<ActionShortcutStore>(ActionShortcutStore::Storage::in(needs.defaults.store())))
{
    ShortcutRecorderField::Hooks& hooks = ShortcutRecorderField::Hooks::application();
    hooks.suspendHotKeys = [] { Core::HotKeyCenter::shared().suspendAll(); };
    hooks.resumeHotKeys = [] { Core::HotKeyCenter::shared().resumeAll(); };
    hooks.announce = [&hud = needs.hud](const QString& text) { hud.announce(text); };
    hooks.later = &runLaterOnGuiThread;

    m_catalogue = std::make_unique<ShortcutCatalogue>(ShortcutCatalogue::Collaborators{
        .defaults = needs.defaults,
        .registry = Core::ShortcutRegistry::shared(),
        .actions = *m_store,
        .isSystemShortcut = [](const Core::GlobalShortcut& shortcut) {
            return Core::SystemShortcuts::shared().contains(shortcut);
        },
        .registerAgain = [this](const QString& owner) { registerOwnerAgain(owner); },
    });
    m_window = std::make_unique<ActionShortcutWindowController>(*m_catalogue);

    Palette::CommandPaletteController& palette = needs.palette;
    Palette::ActionCatalogue& rows = needs.paletteCatalogue;
    m_actionShortcuts = std::make_unique<ActionShortcuts>(ActionShortcuts::Collaborators{
        .store = *m_store,
        .catalogue = *m_catalogue,
        .catalogueRows = [&rows] { return rows.all({}); },
        .openPaletteWithQuery = [&palette](const QString& query) {
            palette.show();
            palette.model().setQuery(query);
        },
        .openPaletteForArgument = [&palette](const Shell::Action& action) {
            palette.show();
            palette.model().beginArguments(action);
        },
        .showMessage = [&hud = needs.hud](const QString& text, const QString& symbol, bool isError) {
            hud.show(text, symbol, isError ? UI::HUD::errorTint : UI::HUD::primaryTint());
        },
        .isAccessibilityTrusted = [&permissions = needs.permissions] { return permissions.isAccessibilityTrusted(); },
        .offerAccessibility = [&offer = needs.permissionOffer](const QString& sentence) {
            offer.show(sentence, Core::PrivacyPane::accessibility);
        },
        .frontmostApp = [&frontApp = needs.frontApp] { return frontApp.identifier(); },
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
        *m_actionShortcuts, [&rows](const QString& id) { return rows.shownRow(id).has_value(); });
}

ShortcutsFeature::~ShortcutsFeature() = default;

void ShortcutsFeature::registerOwnerAgain(const QString& owner) const
{
    // The window shortcuts share one owner per map ("windowPositionShortcuts").
    const QString family = owner.section(u'.', 0, 0);
    for (const Shell::Contributions::ShortcutOwner& registered : m_needs.contributions.shortcutOwners()) {
        if ((registered.owner == owner || registered.owner == family) && registered.registerShortcuts) {
            registered.registerShortcuts();
            return;
        }
    }
}

void ShortcutsFeature::registerWith(Shell::Contributions& contributions)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerActionShortcuts,
                                                   [this] { m_actionShortcuts->start(); }});
    contributions.add(Shell::Contributions::SettingsPane{
        Shell::SettingsPane::shortcuts, QStringLiteral("Keyboard Shortcuts"), QStringLiteral("keyboard"),
        [this] {
            return static_cast<QWidget*>(
                new KeyboardShortcutsPane(*m_catalogue, *m_actionShortcuts, m_needs.openSettings));
        },
        {QStringLiteral("keyboard shortcuts"), QStringLiteral("hot keys"), QStringLiteral("hotkeys"), QStringLiteral("global shortcut"), QStringLiteral("conflict"), QStringLiteral("taken"), QStringLiteral("already used"), QStringLiteral("clear shortcut"), QStringLiteral("key combination")},
        {QStringLiteral("Search shortcuts"), QStringLiteral("Needs attention"), QStringLiteral("Palette actions"), QStringLiteral("Keyboard shortcuts")}});
}

} // namespace Features::Shortcuts
