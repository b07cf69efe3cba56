#include "UI/Kit/DeleteConfirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace UI {

QMessageBox* DeleteConfirmation::open(QWidget* parent, const QString& title, const QString& message,
                                      const QString& action, std::function<void()> confirmed,
                                      std::function<void()> dismissed)
{
    auto* dialog = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    dialog->setTextFormat(Qt::PlainText);
    dialog->setInformativeText(message);
    QPushButton* remove = dialog->addButton(action, QMessageBox::DestructiveRole);
    dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QMessageBox::finished, dialog,
                     [dialog, remove, confirmed = std::move(confirmed), dismissed = std::move(dismissed)] {
                         if (dialog->clickedButton() == remove)
                             confirmed();
                         else
                             dismissed();
                     });
    dialog->open();
    return dialog;
}

} // namespace UI
