#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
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
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
