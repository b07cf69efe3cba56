#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Clipboard/ClipboardFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/DevToolPaletteSource.h"
#include "Features/Palette/Rows/GeneratorPaletteSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"

namespace App {

void PaletteSources::install(Composition& composition)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();
    // Step 0: every query is read as a generator request first, so a kept random answer is forgotten when it changes.
    catalogue.add(palette.generators().requestStep());
    // A typed path answers before any other row is ranked.
    catalogue.add(palette.pathSource());
    // Step 8: generator answers.
    catalogue.add(palette.generators());
    // Step 9: developer tools.
    catalogue.add(palette.devTools());
    // A secret copied by a generator row is the clipboard history's own write, not a copy to record.
    palette.setClipboardHistoryResync([&composition] {
        Features::Clipboard::ClipboardMonitor& monitor =
            Features::Clipboard::ClipboardFeature::sharedServices(composition.defaults()).monitor();
        monitor.setLastChangeCount(monitor.pasteboard().changeCount());
    });
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
