#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace Platform {
class Thumbnailer;
}

namespace Core {

// Previews from the freedesktop thumbnail cache (~/.cache/thumbnails), which
// the file manager fills; missing there, documents and movies are asked of
// the desktop's thumbnail service, which writes into the same cache, and
// pictures are made here. Blocking: run it off the GUI thread.
class DesktopThumbnails {
public:
    // The recent files' previews are emptied whole at this many answers.
    static constexpr int cacheLimit = 300;

    static std::optional<QImage> thumbnail(const QString& path, const QDateTime& modifiedAt, QSize pixels,
                                           Platform::Thumbnailer* thumbnailer = nullptr);

    // The cached preview of the right size class whose recorded URI and
    // modification time match the file; none otherwise.
    static std::optional<QImage> cached(const QString& cacheFolder, const QString& path, const QDateTime& modifiedAt,
                                        QSize pixels);
    // The picture read at no more than `pixels`; none for what is not a
    // picture or is too large to decode safely.
    static std::optional<QImage> fromImage(const QString& path, QSize pixels);
    static QString cacheFolder();
};

} // namespace Core
