#include "App/FeatureList.h"

#include "App/Composition.h"
#include "Features/Trash/UI/TrashFeature.h"

namespace App {

// One line per feature. Launch at login has nothing to contribute yet.
void registerFeatures(Shell::Contributions& contributions, Composition& services)
{
    Features::Trash::TrashFeature::registerWith(contributions, services.trashEmptier(), services.hud(), services.permissionOffer());
}

} // namespace App
