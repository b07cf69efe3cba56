#include "Features/Trash/UI/TrashFeature.h"

#include "Features/Trash/UI/EmptyTrashConfirmation.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/Overlays/PermissionOffer.h"

namespace Features::Trash {

void TrashFeature::registerWith(Shell::Contributions& contributions, TrashEmptier& emptier, UI::HUD& hud,
                                UI::PermissionOffer& permissionOffer)
{
    EmptyTrashConfirmation::OfferPermission offerAutomation = [&permissionOffer](const QString& sentence) {
        permissionOffer.show(sentence, Core::PrivacyPane::automation);
    };
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::emptyTrash,
        [&emptier, &hud, offerAutomation](const QVariant&) {
            EmptyTrashConfirmation::begin(emptier, hud, offerAutomation, &EmptyTrashConfirmation::confirm);
        },
        [&emptier](Shell::StatusMenuState& state) { state.trashBusy = emptier.isBusy(); },
    });
}

} // namespace Features::Trash
