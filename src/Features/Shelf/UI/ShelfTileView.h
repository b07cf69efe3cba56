#pragma once

#include "Features/Shelf/ShelfItem.h"
#include "Features/Shelf/ShelfTileGesture.h"

#include <QListView>

namespace Features::Shelf {

class ShelfModel;
class ShelfTileList;

// The grid of tiles (columns of 86 to 120 px, 8 px apart) and what the mouse
// does on them: a click selects by its modifiers (Ctrl toggles, Shift takes
// the range), a double click opens, a move of more than 3 px drags the items
// out, the top-left 20 × 20 of the hovered tile removes, a right click
// selects the tile alone first and opens its menu.
class ShelfTileView : public QListView {
    Q_OBJECT
public:
    explicit ShelfTileView(ShelfModel& model, QWidget* parent = nullptr);

    // The menu for the items a right click on `item` covers.
    QMenu* contextMenu(const QList<ShelfItem>& items, QWidget* parent);
    std::optional<ShelfItem> itemAt(QPoint point) const;
    // Column width for a grid this wide.
    static int columnWidth(int available);

    static constexpr int minimumColumn = 86;
    static constexpr int maximumColumn = 120;
    static constexpr int spacingBetween = 8;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void dragOut(const ShelfItem& item);
    void layOut();

    ShelfModel& m_model;
    ShelfTileList* m_list;
    ShelfTileGesture m_gesture;
};

} // namespace Features::Shelf
