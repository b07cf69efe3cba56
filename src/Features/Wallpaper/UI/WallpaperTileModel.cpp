#include "Features/Wallpaper/UI/WallpaperTileModel.h"

#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"
#include "Features/Wallpaper/WallpaperThumbnails.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Wallpaper {

namespace {

QString standardTilePath(const std::optional<QString>& path)
{
    return path ? QDir::cleanPath(*path) : QString();
}

} // namespace

WallpaperTileModel::WallpaperTileModel(WallpaperGalleryService& service, Core::ThumbnailCache& thumbnails,
                                       QObject* parent)
    : QAbstractListModel(parent)
    , m_service(service)
    , m_thumbnails(thumbnails)
    , m_images(service.images())
    , m_current(standardTilePath(service.current()))
{
    connect(&service, &WallpaperGalleryService::changed, this, &WallpaperTileModel::serviceChanged);
    connect(&thumbnails, &Core::ThumbnailCache::versionChanged, this, [this] {
        if (!m_images.isEmpty())
            emit dataChanged(index(0), index(int(m_images.size()) - 1), {Qt::DecorationRole});
    });
}

void WallpaperTileModel::serviceChanged()
{
    if (m_service.images() != m_images) {
        beginResetModel();
        m_images = m_service.images();
        m_current = standardTilePath(m_service.current());
        endResetModel();
        return;
    }
    const QString current = standardTilePath(m_service.current());
    if (current == m_current)
        return;
    m_current = current;
    if (!m_images.isEmpty())
        emit dataChanged(index(0), index(int(m_images.size()) - 1), {isCurrentRole});
}

int WallpaperTileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_images.size());
}

QVariant WallpaperTileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_images.size())
        return {};
    const QString& path = m_images.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(path).completeBaseName();
    case Qt::ToolTipRole:
        return QStringLiteral("Set as the wallpaper on every screen");
    case Qt::DecorationRole: {
        const auto image = m_thumbnails.thumbnail(path, QFileInfo(path).lastModified(), WallpaperThumbnails::tileSize);
        return image ? QVariant(*image) : QVariant();
    }
    case pathRole:
        return path;
    case isCurrentRole:
        return !m_current.isEmpty() && QDir::cleanPath(path) == m_current;
    default:
        return {};
    }
}

} // namespace Features::Wallpaper
