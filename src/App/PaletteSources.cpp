#include "App/PaletteSources.h"

#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/AppsPaletteSource.h"
#include "Features/Palette/Rows/QuitAppsPaletteSource.h"
#include "Features/Palette/Rows/SettingsPanesPaletteSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/Shortcuts/ActionShortcutVerbSource.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "UI/Settings/SettingsWindowController.h"

namespace App {

void PaletteSources::install(Composition& composition)
{
    Features::Palette::PaletteServices& palette = composition.palette();
    Features::Palette::ActionCatalogue& catalogue = palette.catalogue();
    // A typed path answers before any other row is ranked.
    catalogue.add(palette.pathSource());
    // Launcher step 6: quit each running app, then every app but the one in front.
    catalogue.add(palette.quitAppsSource());
    // Launcher step 7: open each installed application.
    catalogue.add(palette.appsSource());
    // Launcher step 8: open each pane of the settings window.
    UI::SettingsWindowController& settings = composition.settingsWindow();
    palette.settingsPanesSource().setWindow(
        {[&settings] { return settings.panes(); }, [&settings](const QString& pane) { settings.show(pane); }});
    catalogue.add(palette.settingsPanesSource());
    // "Assign Shortcut…" on every row.
    catalogue.add(composition.shortcuts().verbSource());
}

} // namespace App
