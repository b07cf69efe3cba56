#include "Features/Shelf/UI/ShelfTileView.h"

#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfPasteboard.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfTileDelegate.h"
#include "Features/Shelf/UI/ShelfTileList.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace Features::Shelf {

ShelfTileView::ShelfTileView(ShelfModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_list(new ShelfTileList(model, this))
{
    setModel(m_list);
    setItemDelegate(new ShelfTileDelegate(model, this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(10, 10, 10, 10);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setDragEnabled(false);
    setAccessibleName(QStringLiteral("Shelf items"));
    layOut();
}

int ShelfTileView::columnWidth(int available)
{
    const int columns = std::max(1, (available + spacingBetween) / (minimumColumn + spacingBetween));
    return std::clamp((available - (columns - 1) * spacingBetween) / columns, minimumColumn, maximumColumn);
}

void ShelfTileView::layOut()
{
    const int available = viewport()->width() - 20;
    const int width = columnWidth(available);
    setSpacing(0);
    setGridSize(QSize(width + spacingBetween, ShelfTileDelegate::tileHeight + spacingBetween));
}

void ShelfTileView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    layOut();
}

std::optional<ShelfItem> ShelfTileView::itemAt(QPoint point) const
{
    return ShelfTileList::item(indexAt(point));
}

void ShelfTileView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const std::optional<ShelfItem> item = ShelfTileList::item(index);
    if (!item)
        return;
    const QPointF inTile = event->position() - QPointF(visualRect(index).topLeft());
    if (ShelfTileGesture::isInRemoveCorner(inTile)) {
        m_model.remove(m_model.actedOn(*item));
        return;
    }
    m_gesture.press(item->id, event->position(), 1);
}

void ShelfTileView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const std::optional<ShelfItem> item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item
        && m_gesture.press(item->id, event->position(), 2) == ShelfTileGesture::Outcome::open)
        m_model.open(*item);
}

void ShelfTileView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        const std::optional<ShelfItem> item = itemAt(event->position().toPoint());
        m_model.setHovered(item ? std::optional(item->id) : std::nullopt);
        return;
    }
    const std::optional<QUuid> pressed = m_gesture.pressedTile();
    if (m_gesture.move(event->position()) != ShelfTileGesture::Outcome::startDrag || !pressed)
        return;
    for (const ShelfItem& item : m_model.service().items()) {
        if (item.id == *pressed) {
            dragOut(item);
            return;
        }
    }
}

void ShelfTileView::mouseReleaseEvent(QMouseEvent* event)
{
    const std::optional<QUuid> pressed = m_gesture.pressedTile();
    if (m_gesture.release() != ShelfTileGesture::Outcome::click || !pressed)
        return;
    for (const ShelfItem& item : m_model.service().items()) {
        if (item.id == *pressed) {
            m_model.click(item, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier);
            return;
        }
    }
}

void ShelfTileView::leaveEvent(QEvent* event)
{
    QListView::leaveEvent(event);
    m_model.setHovered(std::nullopt);
}

void ShelfTileView::startDrag(Qt::DropActions)
{
    // Drags start only from the gesture.
}

void ShelfTileView::dragOut(const ShelfItem& item)
{
    QList<ShelfItem> items;
    for (const ShelfItem& candidate : m_model.actedOn(item)) {
        if (candidate.exists())
            items.append(candidate);
    }
    if (items.isEmpty())
        return;
    QRect tile;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const QModelIndex index = m_list->index(row);
        if (ShelfTileList::item(index)->id == item.id)
            tile = visualRect(index);
    }
    const QPixmap snapshot = tile.isValid() ? viewport()->grab(tile) : QPixmap();
    const int spread = ShelfTileGesture::fanOffset(items.size() - 1);
    QPixmap picture(tile.size() + QSize(spread, spread));
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        for (qsizetype index = items.size() - 1; index >= 0; --index) {
            const int offset = ShelfTileGesture::fanOffset(index);
            painter.drawPixmap(offset, offset, snapshot);
        }
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(ShelfPasteboard::mimeData(items, m_model.service().images().directory()).release());
    drag->setPixmap(picture);
    drag->setHotSpot(mapFromGlobal(QCursor::pos()) - tile.topLeft());
    QPointer<ShelfTileView> self(this);
    const Qt::DropAction result = drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (self && result != Qt::IgnoreAction && m_model.onDragOut)
        m_model.onDragOut();
}

void ShelfTileView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::optional<ShelfItem> item = itemAt(event->pos());
    if (!item)
        return;
    if (!m_model.selection().selected.contains(item->id))
        m_model.setSelection(ShelfSelection{{item->id}, item->id});
    QMenu* menu = contextMenu(m_model.actedOn(*item), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* ShelfTileView::contextMenu(const QList<ShelfItem>& items, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    ShelfModel& model = m_model;
    if (items.size() == 1) {
        const ShelfItem item = items.first();
        switch (item.kind()) {
        case ShelfItem::Kind::file: {
            menu->addAction(QStringLiteral("Open"), menu, [&model, item] { model.open(item); });
            const QString path = item.firstPath().value_or(QString());
            menu->addAction(QStringLiteral("Reveal in the File Manager"), menu, [&model, path] {
                if (!path.isEmpty() && model.actions().reveal)
                    model.actions().reveal(path);
            });
            menu->addAction(QStringLiteral("Preview"), menu, [&model, path] {
                if (!path.isEmpty() && model.actions().preview)
                    model.actions().preview(path);
            });
            break;
        }
        case ShelfItem::Kind::link:
            menu->addAction(QStringLiteral("Open Link"), menu, [&model, item] { model.open(item); });
            break;
        case ShelfItem::Kind::image:
            menu->addAction(QStringLiteral("Preview"), menu, [&model, item] { model.open(item); });
            break;
        case ShelfItem::Kind::text:
            break;
        }
    }
    const QString count = QString::number(items.size());
    menu->addAction(items.size() == 1 ? QStringLiteral("Copy") : QStringLiteral("Copy %1 Items").arg(count), menu,
                    [&model, items] { model.copy(items); });
    menu->addAction(QStringLiteral("Share\u2026"), menu, [&model, items] { model.share(items); });
    menu->addSeparator();
    menu->addAction(items.size() == 1 ? QStringLiteral("Take Off the Shelf")
                                      : QStringLiteral("Take %1 Off the Shelf").arg(count),
                    menu, [&model, items] { model.remove(items); });
    return menu;
}

} // namespace Features::Shelf
