#include "UI/Settings/AppListEditor.h"

#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace UI {

AppListEditor::AppListEditor(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFixedHeight(80);
    column->addWidget(m_list);
    m_empty = TextStyle::settingsNote(m_parts.empty, this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(36);
    m_empty->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_empty);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    auto* addButton = new QPushButton(QStringLiteral("Add…"), this);
    m_remove = new QPushButton(QStringLiteral("Remove"), this);
    buttons->addWidget(addButton);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(addButton, &QPushButton::clicked, this, &AppListEditor::add);
    connect(m_remove, &QPushButton::clicked, this, &AppListEditor::removeSelected);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
    refresh();
}

void AppListEditor::setEmptyText(const QString& text)
{
    m_parts.empty = text;
    m_empty->setText(text);
}

void AppListEditor::refresh()
{
    const QList<Shell::IgnoredApp> apps = m_parts.apps();
    m_list->clear();
    for (const Shell::IgnoredApp& app : apps) {
        auto* item = new QListWidgetItem(app.name, m_list);
        item->setData(Qt::UserRole, app.desktopID);
    }
    m_list->setVisible(!apps.isEmpty());
    m_empty->setVisible(apps.isEmpty());
    m_remove->setEnabled(false);
}

void AppListEditor::add()
{
    if (!m_parts.chooseApp)
        return;
    const std::optional<Shell::IgnoredApp> chosen = m_parts.chooseApp(this);
    if (!chosen)
        return;
    if (const std::optional<QList<Shell::IgnoredApp>> apps = Shell::IgnoredApp::added(m_parts.apps(), *chosen)) {
        m_parts.setApps(*apps);
        refresh();
    }
}

void AppListEditor::removeSelected()
{
    QStringList selected;
    for (const QListWidgetItem* item : m_list->selectedItems())
        selected.append(item->data(Qt::UserRole).toString());
    if (selected.isEmpty())
        return;
    QList<Shell::IgnoredApp> kept;
    for (const Shell::IgnoredApp& app : m_parts.apps())
        if (!selected.contains(app.desktopID))
            kept.append(app);
    m_parts.setApps(kept);
    refresh();
}

std::optional<Shell::IgnoredApp> AppListEditor::chooseInstalled(QWidget* parent, QList<Shell::IgnoredApp> installed,
                                                                const ChooserTexts& texts)
{
    const QList<Shell::IgnoredApp> apps = Shell::IgnoredApp::sorted(std::move(installed));
    QStringList names;
    for (const Shell::IgnoredApp& app : apps)
        names.append(app.name);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(texts.title);
    dialog.setLabelText(texts.label);
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    if (!texts.button.isEmpty())
        dialog.setOkButtonText(texts.button);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const qsizetype index = names.indexOf(dialog.textValue());
    return index >= 0 ? std::optional(apps.at(index)) : std::nullopt;
}

} // namespace UI
