#include "Features/Shortcuts/UI/ActionShortcutsSettingsSection.h"

#include "Features/Shortcuts/ActionShortcutStore.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Shortcuts {

const QString ActionShortcutsSettingsSection::noneYet =
    QStringLiteral("None yet. In the Command Palette, press Ctrl+K on a row and choose Assign Shortcut.");
const QString ActionShortcutsSettingsSection::taken = QStringLiteral("Taken by another app");

ActionShortcutsSettingsSection::ActionShortcutsSettingsSection(ActionShortcutStore& store, QWidget* parent)
    : UI::SettingsGroup(QStringLiteral("Action shortcuts"), parent)
    , m_store(store)
{
    m_rows = new QWidget(this);
    new QVBoxLayout(m_rows);
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    addWidget(m_rows);
    // A Remove pressed changes the store from within the row being replaced:
    // the rows are made again once that press has returned.
    const auto refill = [this] { QTimer::singleShot(0, this, [this] { fill(); }); };
    connect(&store, &ActionShortcutStore::bindingsChanged, this, refill);
    connect(&store, &ActionShortcutStore::unavailableChanged, this, refill);
    fill();
}

void ActionShortcutsSettingsSection::fill()
{
    QLayout* column = m_rows->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_store.bindings().isEmpty()) {
        QLabel* none = UI::TextStyle::settingsNote(noneYet, m_rows);
        none->setObjectName(QStringLiteral("noneYet"));
        column->addWidget(none);
        return;
    }
    for (const ActionShortcutBinding& binding : m_store.bindings()) {
        auto* row = new QWidget(m_rows);
        row->setObjectName(binding.actionID);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(binding.title, row);
        title->setTextFormat(Qt::PlainText);
        line->addWidget(title, 1);
        if (m_store.unavailable().contains(binding.actionID))
            line->addWidget(UI::TextStyle::settingsNote(taken, row, true));
        auto* keys = new QLabel(binding.shortcut.displayString(), row);
        keys->setTextFormat(Qt::PlainText);
        line->addWidget(keys);
        auto* remove = new QPushButton(QStringLiteral("Remove"), row);
        connect(remove, &QPushButton::clicked, this,
                [this, id = binding.actionID] { m_store.remove(id); });
        line->addWidget(remove);
        column->addWidget(row);
    }
}

QStringList ActionShortcutsSettingsSection::labels()
{
    return {QStringLiteral("Action shortcuts")};
}

} // namespace Features::Shortcuts
