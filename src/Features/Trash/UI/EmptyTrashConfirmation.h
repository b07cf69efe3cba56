#pragma once

#include "Features/Trash/TrashEmptier.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;

namespace UI {
class HUD;
}

namespace Features::Trash {

// Emptying the Trash from the status menu or the controls: the emptier
// measures, this asks the person, the emptier empties, and the outcome
// becomes one sentence on the overlay.
class EmptyTrashConfirmation {
public:
    // Shows the Automation permission offer with its sentence; the outcome
    // that needs it does not occur on Linux. May be empty.
    using OfferPermission = std::function<void(const QString& sentence)>;

    // Starts a request on `emptier`, confirmed by `confirm` (the modal alert
    // in the application).
    static void begin(TrashEmptier& emptier, UI::HUD& hud, OfferPermission offerPermission,
                      TrashEmptier::Confirmation confirm);

    // Puts up the alert, in front of other applications, and answers true
    // only when "Empty Trash" was chosen.
    static bool confirm(const TrashContents& contents);
    static void report(const TrashOutcome& outcome, UI::HUD& hud, const OfferPermission& offerPermission);

    static std::unique_ptr<QMessageBox> alert(const TrashContents& contents);
    static std::optional<QString> message(const TrashOutcome& outcome);
};

} // namespace Features::Trash
