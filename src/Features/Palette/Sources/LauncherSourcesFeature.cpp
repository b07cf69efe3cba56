#include "Features/Palette/Sources/LauncherSourcesFeature.h"

#include "Features/Palette/Sources/AppIndex.h"
#include "Shell/Contributions.h"

namespace Features::Palette {

void LauncherSourcesFeature::registerWith(Shell::Contributions& contributions, AppIndex& appIndex)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::prewarmAppIndexAndDictionary,
                                                   [&appIndex] { appIndex.prewarm(); }});
}

} // namespace Features::Palette
