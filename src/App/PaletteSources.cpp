#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardFeature.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/BookmarkPaletteSource.h"
#include "Features/Palette/Rows/FileKeywordPaletteSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetPaletteSource.h"
#include "Features/Snippets/SnippetService.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "UI/MainWindow/MainWindowController.h"

namespace App {

namespace {

Features::Clipboard::ClipboardPaletteSource& clipboardHistoryRows(Composition& composition)
{
    Features::Clipboard::ClipboardPaletteSource& source =
        Features::Clipboard::ClipboardFeature::sharedServices(composition.defaults()).paletteSource();
    source.setHooks({
        .sectionShown =
            [&composition] {
                return Shell::PanelSectionAvailability(composition.defaults(), composition.contributions())
                    .available()
                    .contains(Core::PanelSection::clipboard);
            },
        .fileVerbs = {},
        .showLargeType = [&composition](const QString& text) { composition.palette().showLargeType(text); },
        .saveAsSnippet =
            [&composition](const QString& text) {
                Features::Snippets::SnippetService::shared(composition.defaults().store()).addExpanding(text);
                composition.mainWindow().show(Shell::MainDestination::snippets);
            },
    });
    return source;
}

} // namespace

void PaletteSources::install(Composition& composition)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();
    // A typed path answers before any other row is ranked.
    catalogue.add(palette.pathSource());
    // Launcher step 10: the switched-on snippets.
    catalogue.add(Features::Snippets::SnippetService::shared(composition.defaults().store()).paletteSource());
    // Launcher step 11: the clipboard history.
    catalogue.add(clipboardHistoryRows(composition));
    // Browser bookmarks, added to the opening when the index answers.
    catalogue.add(palette.bookmarkSource());
    // Files by keyword ("open", "find", "in", "tag", "tags") or by name.
    catalogue.add(palette.fileKeywordSource());
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
