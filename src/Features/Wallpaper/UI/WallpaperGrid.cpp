#include "Features/Wallpaper/UI/WallpaperGrid.h"

#include "Features/Wallpaper/UI/WallpaperTileDelegate.h"

#include <algorithm>

namespace Features::Wallpaper {

WallpaperGrid::WallpaperGrid(QWidget* parent)
    : QListView(parent)
    , m_delegate(new WallpaperTileDelegate(this))
{
    setItemDelegate(m_delegate);
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setViewportMargins(margin, margin, 0, margin);
    // The margins and the tiles share one background.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
    fitColumns();
}

int WallpaperGrid::columnWidth(int viewportWidth)
{
    const int available = std::max(smallestColumn + margin, viewportWidth);
    const int columns = std::max(1, available / (smallestColumn + margin));
    return std::min(widestColumn, available / columns - margin);
}

void WallpaperGrid::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    fitColumns();
}

void WallpaperGrid::fitColumns()
{
    const int width = columnWidth(viewport()->width());
    m_delegate->setTileWidth(width);
    setGridSize(QSize(width + margin, WallpaperTileDelegate::tileHeight(font()) + margin));
}

} // namespace Features::Wallpaper
