#include "UI/StatusMenu/StatusMenuView.h"

#include "UI/Kit/TextStyle.h"

#include <QAction>
#include <QMenu>

namespace UI {

QString StatusMenuView::itemText(const Shell::StatusMenuEntry& entry)
{
    QString text = entry.title;
    // An ampersand in a name would become a mnemonic.
    text.replace(u'&', QStringLiteral("&&"));
    if (!entry.value.isEmpty())
        return text + u'\t' + entry.value;
    if (!entry.keyEquivalent.isEmpty())
        return text + u'\t' + entry.keyEquivalent;
    return text;
}

QMenu* StatusMenuView::build(const QList<Shell::StatusMenuEntry>& entries, const Perform& perform)
{
    auto* menu = new QMenu;
    for (const Shell::StatusMenuEntry& entry : entries) {
        if (entry.kind == Shell::StatusMenuEntry::Kind::separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(itemText(entry));
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        if (entry.kind == Shell::StatusMenuEntry::Kind::header) {
            QFont font = TextStyle::font(action->font(), 10, QFont::DemiBold);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
            action->setFont(font);
        }
        if (entry.action != Shell::StatusMenuAction::none) {
            const Shell::StatusMenuAction what = entry.action;
            const QVariant represented = entry.representedObject;
            QObject::connect(action, &QAction::triggered, menu, [perform, what, represented] { perform(what, represented); });
        }
    }
    return menu;
}

} // namespace UI
