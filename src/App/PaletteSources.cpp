#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/CalculatorSource.h"
#include "Features/Palette/Rows/ConversionSource.h"
#include "Features/Palette/Rows/EmojiSource.h"
#include "Features/Palette/Rows/OpenAddressSource.h"
#include "Features/Palette/Rows/WebSearchSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"

namespace App {

void PaletteSources::install(Composition& composition)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();
    // A typed path answers before any other row is ranked.
    catalogue.add(palette.pathSource());
    // Arithmetic, after every typed command that could read as one ("define 2+2").
    catalogue.add(palette.calculatorSource());
    // "5 km to mi", once the calculator passed.
    catalogue.add(palette.conversionSource());
    // ":smile" and "emoji heart", typed as the snippet expander types.
    palette.emojiSource().setType([&composition](const QString& text) {
        Features::Snippets::SnippetService::shared(composition.defaults().store()).typeLiteral(text);
    });
    catalogue.add(palette.emojiSource());
    // A typed web address.
    catalogue.add(palette.openAddressSource());
    // Last typed answer: a search keyword and words; also the web fallback.
    catalogue.add(palette.webSearchSource());
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
