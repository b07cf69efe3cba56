#include "Features/Palette/UI/PaletteFeature.h"

#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Features/Palette/Answers/WordLookup.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Features/Palette/UI/PaletteSettingsPane.h"
#include "Core/Settings/Defaults.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"

namespace Features::Palette {

void PaletteFeature::registerWith(Shell::Contributions& contributions, Core::Defaults& defaults, Sources sources)
{
    const auto makePane = [&defaults, sources] {
        auto* pane = new PaletteSettingsPane(defaults);
        pane->addSection(new BookmarkSettingsSection(sources.bookmarks, defaults));
        pane->addSection(new ContactsSettingsSection(sources.contacts, defaults.store()));
        return static_cast<QWidget*>(pane);
    };
    contributions.add(Shell::Contributions::SettingsPane{
        Shell::SettingsPane::commandPalette, QStringLiteral("Command Palette"), QStringLiteral("magnifyingglass"),
        makePane,
        {QStringLiteral("palette"), QStringLiteral("palette shortcut"), QStringLiteral("shortcut"), QStringLiteral("launcher"), QStringLiteral("spotlight"), QStringLiteral("web search"), QStringLiteral("search engine"), QStringLiteral("google"), QStringLiteral("duckduckgo"), QStringLiteral("keyword"), QStringLiteral("contacts"), QStringLiteral("address book"), QStringLiteral("bookmarks"), QStringLiteral("browser bookmarks"), QStringLiteral("action shortcuts"), QStringLiteral("assign shortcut"), QStringLiteral("selection"), QStringLiteral("terminal"), QStringLiteral("iterm"), QStringLiteral("shell command")},
        {QStringLiteral("Open the Command Palette"), QStringLiteral("Act on the selection"), QStringLiteral("Shortcuts"), QStringLiteral("When nothing matches, search"), QStringLiteral("Name"), QStringLiteral("Keyword"), QStringLiteral("URL"), QStringLiteral("Web searches"), QStringLiteral("Add Search"), QStringLiteral("Browser bookmarks"), QStringLiteral("Action shortcuts"), QStringLiteral("Run commands and open folders in"), QStringLiteral("Terminal"), QStringLiteral("Search contacts in the Command Palette"), QStringLiteral("Contacts")}});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::prewarmAppIndexAndDictionary,
                                                   [&appIndex = sources.apps] {
                                                       appIndex.prewarm();
                                                       WordLookup::prewarm();
                                                   }});
}

void PaletteFeature::registerPalette(Shell::Contributions& contributions, Core::Defaults& defaults,
                                     CommandPaletteController& controller)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPanelShortcuts,
                                                   [&controller] { controller.registerShortcut(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerSelectionShortcuts,
                                                   [&controller] { controller.registerSelectionShortcut(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{Core::PaletteShortcutRegistrar::owner,
                                                          [&controller] { controller.registerShortcut(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{CommandPaletteController::selectionShortcutOwner,
                                                          [&controller] { controller.registerSelectionShortcut(); }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::openPalette,
        [&controller](const QVariant&) { controller.show(); },
        [&controller, &defaults](Shell::StatusMenuState& state) {
            Shell::StatusMenuState::ShortcutItem item;
            if (controller.isShortcutRegistered())
                item.registeredShortcut = defaults.commandPaletteShortcut();
            state.palette = item;
        },
    });
}

} // namespace Features::Palette
