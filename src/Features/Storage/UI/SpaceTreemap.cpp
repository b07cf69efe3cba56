#include "Features/Storage/UI/SpaceTreemap.h"

#include "Features/Storage/Space/SpaceTreemapLayout.h"
#include "Features/Storage/UI/SpaceKindColours.h"
#include "Features/Storage/UI/SpaceTreemapAccessible.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolTip>

namespace Features::Storage {

namespace {

using Layout = SpaceTreemapLayout;

void fillTileBox(QPainter& painter, const Layout::Tile& tile, const QColor& fill)
{
    QPainterPath shape;
    shape.addRoundedRect(tile.box(), tile.cornerRadius(), tile.cornerRadius());
    painter.fillPath(shape, fill);
}

QFont treemapFont(const QWidget* widget, int pixelSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QRectF labelArea(const Layout::Tile& tile)
{
    return tile.box().adjusted(Layout::labelMargin, Layout::labelMargin, -Layout::labelMargin, -Layout::labelMargin);
}

} // namespace

SpaceTreemap::SpaceTreemap(QWidget* parent)
    : QWidget(parent)
{
    SpaceTreemapAccessible::install();
    setMouseTracking(true);
    setMinimumSize(120, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SpaceTreemap::setEntries(const QList<FolderItem>& entries)
{
    m_entries = entries;
    update();
}

void SpaceTreemap::setSelection(const std::optional<QString>& selection)
{
    m_selection = selection;
    update();
}

void SpaceTreemap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout::Map map = Layout::layout(m_entries, size());
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (const Layout::Tile& tile : map.tiles) {
        if (tile.isRest()) {
            fillTileBox(painter, tile, SpaceKindColours::withOpacity(SpaceKindColours::colour(FolderKind::other), 0.12));
            if (tile.showsLabel()) {
                painter.setPen(secondary);
                painter.setFont(treemapFont(this, 10, QFont::Normal));
                painter.drawText(labelArea(tile), Qt::AlignLeft | Qt::AlignTop, Layout::restLabel(map.restCount));
            }
            continue;
        }
        const FolderItem& child = *tile.child;
        const bool isHovered = m_hovered == child.path;
        const qreal opacity = (child.kind == FolderKind::other ? 0.22 : 0.45) + (isHovered ? 0.12 : 0);
        fillTileBox(painter, tile, SpaceKindColours::withOpacity(SpaceKindColours::colour(child.kind), opacity));
        if (m_selection == child.path) {
            QPainterPath border;
            const QRectF inside = tile.box().adjusted(1, 1, -1, -1);
            border.addRoundedRect(inside, std::max<qreal>(tile.cornerRadius() - 1, 0), std::max<qreal>(tile.cornerRadius() - 1, 0));
            painter.strokePath(border, QPen(palette().color(QPalette::Highlight), 2));
        }
        if (!tile.showsLabel())
            continue;
        const QRectF area = labelArea(tile);
        const QFont nameFont = treemapFont(this, 11, QFont::Medium);
        const QFontMetrics nameMetrics(nameFont);
        painter.setFont(nameFont);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString name = nameMetrics.elidedText(Layout::label(child), Qt::ElideMiddle, int(area.width()));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
        painter.setFont(treemapFont(this, 10, QFont::Normal));
        painter.setPen(secondary);
        painter.drawText(area.adjusted(0, nameMetrics.height() + 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         Layout::sizeText(child.allocatedBytes));
    }
}

void SpaceTreemap::mouseMoveEvent(QMouseEvent* event)
{
    const auto tile = Layout::tileAt(Layout::layout(m_entries, size()), event->position());
    setHovered(tile && !tile->isRest() ? std::optional<QString>(tile->child->path) : std::nullopt);
    QWidget::mouseMoveEvent(event);
}

void SpaceTreemap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const auto tile = Layout::tileAt(Layout::layout(m_entries, size()), event->position());
        if (tile && !tile->isRest())
            emit selectionRequested(tile->child->path);
    }
    QWidget::mousePressEvent(event);
}

void SpaceTreemap::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const auto tile = Layout::tileAt(Layout::layout(m_entries, size()), event->position());
        if (tile && !tile->isRest())
            emit openRequested(*tile->child);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SpaceTreemap::leaveEvent(QEvent* event)
{
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

bool SpaceTreemap::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Layout::Map map = Layout::layout(m_entries, size());
    const auto tile = Layout::tileAt(map, help->pos());
    if (!tile) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Plain text: file names must never be read as markup.
    const QString text = tile->isRest() ? Layout::restTooltip(map.restCount, map.restBytes) : Layout::tooltip(*tile->child);
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), this, tile->rect.toRect());
    return true;
}

void SpaceTreemap::setHovered(const std::optional<QString>& hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    update();
}

} // namespace Features::Storage
