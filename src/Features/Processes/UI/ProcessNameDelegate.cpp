#include "Features/Processes/UI/ProcessNameDelegate.h"

#include "Features/Processes/UI/ProcessTableModel.h"

namespace Features::Processes {

void ProcessNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem moved = option;
    moved.rect.setLeft(option.rect.left() + index.data(Qt::UserRole).toInt() * ProcessTableModel::indentPerLevel);
    QStyledItemDelegate::paint(painter, moved, index);
}

std::pair<int, int> ProcessNameDelegate::disclosureSpan(int depth)
{
    const int start = depth * ProcessTableModel::indentPerLevel;
    // The icon sits after the item's own margin; a little slack either side.
    return {start, start + ProcessTableModel::disclosureWidth + 12};
}

} // namespace Features::Processes
