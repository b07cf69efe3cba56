#pragma once

#include <QStyledItemDelegate>

namespace Features::Wallpaper {

// A gallery tile: the preview filling a rounded area 110 high (a picture
// symbol until it is made), ringed in the accent colour when it is the
// current wallpaper, and its name below, cut in the middle.
class WallpaperTileDelegate : public QStyledItemDelegate {
public:
    static constexpr int pictureHeight = 110;
    static constexpr int nameGap = 4;

    explicit WallpaperTileDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static int tileHeight(const QFont& font);
    static QFont nameFont(QFont font);

    // The column's width, which every tile takes.
    void setTileWidth(int width) { m_tileWidth = width; }

private:
    int m_tileWidth = 150;
};

} // namespace Features::Wallpaper
