#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/MenuCommandSource.h"
#include "Features/Palette/Rows/WordSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"

namespace App {

void PaletteSources::install(Composition& composition)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();
    // A typed path answers before any other row is ranked.
    catalogue.add(palette.pathSource());
    // Step 6: "define" and "spell", answered live.
    catalogue.add(palette.wordSource());
    // The front app's menu commands, added to the opening once read.
    catalogue.add(palette.menuCommandSource());
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
