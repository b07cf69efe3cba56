#pragma once

#include <QStyledItemDelegate>

namespace Features::Processes {

// Draws a Name cell moved right by its depth in the tree.
class ProcessNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Where the disclosure of a row at `depth` lies, across from the cell's left edge.
    static std::pair<int, int> disclosureSpan(int depth);
};

} // namespace Features::Processes
