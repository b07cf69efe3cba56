#pragma once

#include <QAbstractListModel>

namespace Core {
class ThumbnailCache;
}

namespace Features::Wallpaper {

class WallpaperGalleryService;

// The gallery's pictures as rows: the name without its extension, the
// preview once made (asked for only while a row is drawn), and whether the
// row is the current wallpaper.
class WallpaperTileModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { pathRole = Qt::UserRole + 1, isCurrentRole };

    WallpaperTileModel(WallpaperGalleryService& service, Core::ThumbnailCache& thumbnails,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void serviceChanged();

    WallpaperGalleryService& m_service;
    Core::ThumbnailCache& m_thumbnails;
    QStringList m_images;
    QString m_current;
};

} // namespace Features::Wallpaper
