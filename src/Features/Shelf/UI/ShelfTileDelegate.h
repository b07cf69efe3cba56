#pragma once

#include <QStyledItemDelegate>

namespace Features::Shelf {

class ShelfModel;

// Draws one tile: the preview by kind, the one-line caption, the selected
// card, a file that has gone faded, and the remove button on the hovered tile.
class ShelfTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ShelfTileDelegate(ShelfModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int previewHeight = 58;
    static constexpr int padding = 6;
    static constexpr int tileHeight = padding + previewHeight + 5 + 14 + padding;

private:
    ShelfModel& m_model;
};

} // namespace Features::Shelf
