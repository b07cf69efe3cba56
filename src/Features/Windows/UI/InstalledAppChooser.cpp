#include "Features/Windows/UI/InstalledAppChooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Windows {

std::optional<QStringList> InstalledAppChooser::choose(QWidget* parent, const QList<Core::LaunchableApp>& apps)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Add App"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const Core::LaunchableApp& app : apps) {
        // An entry without an id cannot be matched to a running app.
        if (!app.desktopID || app.desktopID->isEmpty())
            continue;
        auto* item = new QListWidgetItem(app.name, list);
        item->setData(Qt::UserRole, *app.desktopID);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            chosen.append(list->item(row)->data(Qt::UserRole).toString());
    return chosen;
}

} // namespace Features::Windows
