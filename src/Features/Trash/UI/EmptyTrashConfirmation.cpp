#include "Features/Trash/UI/EmptyTrashConfirmation.h"

#include "UI/Overlays/HUD.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace Features::Trash {

namespace {

bool isWarning(const TrashOutcome& outcome)
{
    return outcome.kind == TrashOutcome::Kind::failed
        || (outcome.kind == TrashOutcome::Kind::emptied && outcome.remaining.value_or(0) >= 1);
}

} // namespace

void EmptyTrashConfirmation::begin(TrashEmptier& emptier, UI::HUD& hud, OfferPermission offerPermission,
                                   TrashEmptier::Confirmation confirm)
{
    emptier.emptyAfterConfirming(std::move(confirm), [&hud, offerPermission = std::move(offerPermission)](const TrashOutcome& outcome) {
        report(outcome, hud, offerPermission);
    });
}

bool EmptyTrashConfirmation::confirm(const TrashContents& contents)
{
    const std::unique_ptr<QMessageBox> box = alert(contents);
    box->setWindowModality(Qt::ApplicationModal);
    // Come to the front even when another application is active.
    QTimer::singleShot(0, box.get(), [box = box.get()] {
        box->raise();
        box->activateWindow();
    });
    box->exec();
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
}

void EmptyTrashConfirmation::report(const TrashOutcome& outcome, UI::HUD& hud, const OfferPermission& offerPermission)
{
    const std::optional<QString> sentence = message(outcome);
    if (!sentence)
        return;
    if (outcome.kind == TrashOutcome::Kind::needsAutomation) {
        if (offerPermission)
            offerPermission(*sentence);
        return;
    }
    if (isWarning(outcome))
        hud.show(*sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
    else
        hud.show(*sentence, QStringLiteral("trash"), UI::HUD::primaryTint());
}

std::unique_ptr<QMessageBox> EmptyTrashConfirmation::alert(const TrashContents& contents)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(QStringLiteral("Empty the Trash?"));
    box->setText(QStringLiteral("Empty the Trash?"));
    box->setInformativeText(QStringLiteral("The Trash holds ") + contents.description()
                            + QStringLiteral(" across all drives. Emptying it erases everything in it permanently, "
                                             "and this cannot be undone. Anything Tessary is not allowed to erase stays."));
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->addButton(QStringLiteral("Empty Trash"), QMessageBox::DestructiveRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

std::optional<QString> EmptyTrashConfirmation::message(const TrashOutcome& outcome)
{
    switch (outcome.kind) {
    case TrashOutcome::Kind::emptied:
        if (outcome.remaining.value_or(0) >= 1)
            return QStringLiteral("Erased ") + TrashContents::items(outcome.removed) + QStringLiteral(". ")
                 + TrashContents::items(*outcome.remaining) + QStringLiteral(" still in the Trash")
                 + (outcome.reason.isEmpty() ? QString() : QStringLiteral(" (") + outcome.reason + u')');
        return QStringLiteral("Trash emptied, ") + TrashContents::items(outcome.removed) + QStringLiteral(" erased");
    case TrashOutcome::Kind::failed:
        return QStringLiteral("The Trash was not emptied: ") + outcome.reason;
    case TrashOutcome::Kind::alreadyEmpty:
        return QStringLiteral("The Trash is already empty");
    case TrashOutcome::Kind::cancelled:
        return std::nullopt;
    case TrashOutcome::Kind::needsAutomation:
        return QStringLiteral("Tessary needs permission to control the file manager to empty the Trash.");
    }
    return std::nullopt;
}

} // namespace Features::Trash
