#include "Features/Trash/UI/TrashFeature.h"

#include "Features/Trash/TrashEmptier.h"
#include "Features/Trash/TrashEmptyingControl.h"
#include "Features/Trash/UI/EmptyTrashConfirmation.h"
#include "Platform/Backends.h"
#include "Platform/Storage/StorageBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/PermissionOffer.h"

namespace Features::Trash {

TrashFeature::TrashFeature(Platform::Backends& platform)
    : m_emptier(std::make_unique<TrashEmptier>(platform.storage().trash()))
{
}

TrashFeature::~TrashFeature() = default;

void TrashFeature::install(UI::FeatureContext& context)
{
    EmptyTrashConfirmation::OfferPermission offerAutomation = [&offer = context.permissionOffer](const QString& sentence) {
        offer.show(sentence, Core::PrivacyPane::automation);
    };
    m_control = std::make_unique<TrashEmptyingControl>(*m_emptier, [&emptier = *m_emptier, &hud = context.hud, offerAutomation] {
        EmptyTrashConfirmation::begin(emptier, hud, offerAutomation, &EmptyTrashConfirmation::confirm);
    });
    // The quick actions' tile asks and empties as the menu's line does.
    context.services.provide<Shell::TrashEmptying>(*m_control);
    context.contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::emptyTrash,
        [&control = *m_control](const QVariant&) { control.begin(); },
        [&emptier = *m_emptier](Shell::StatusMenuState& state) { state.trashBusy = emptier.isBusy(); },
    });
}

} // namespace Features::Trash
