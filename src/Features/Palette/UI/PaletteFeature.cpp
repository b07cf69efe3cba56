#include "Features/Palette/UI/PaletteFeature.h"

#include "Features/Palette/Answers/WordLookup.h"
#include "Features/Palette/UI/PaletteSettingsPane.h"
#include "Shell/Contributions.h"

namespace Features::Palette {

void PaletteFeature::registerWith(Shell::Contributions& contributions, Core::Defaults& defaults)
{
    contributions.add(Shell::Contributions::SettingsPane{
        QString::fromLatin1(settingsPaneID), QStringLiteral("Command Palette"), QStringLiteral("magnifyingglass"),
        [&defaults] { return static_cast<QWidget*>(new PaletteSettingsPane(defaults)); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::prewarmAppIndexAndDictionary,
                                                   [] { WordLookup::prewarm(); }});
}

} // namespace Features::Palette
