#include "Features/Clipboard/UI/ClipboardEntryIcon.h"

#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/ClipboardThumbnailCache.h"
#include "UI/Kit/Symbols.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace Features::Clipboard {

namespace {

QRect fittedInside(const QRect& square, QSize size)
{
    size.scale(square.size(), Qt::KeepAspectRatio);
    QRect fitted(QPoint(), size);
    fitted.moveCenter(square.center());
    return fitted;
}

QIcon iconOfFiles(const QList<Core::PayloadFile>& files)
{
    const QIcon generic = UI::Symbols::icon(QStringLiteral("doc.text")); // also readies the desktop theme
    const QString name = ClipboardEntryIcon::fileIconName(files);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    if (!files.isEmpty()) {
        const QString family = QMimeDatabase().mimeTypeForFile(files.first().path, QMimeDatabase::MatchExtension)
                                   .genericIconName();
        if (QIcon::hasThemeIcon(family))
            return QIcon::fromTheme(family);
    }
    return generic;
}

} // namespace

bool ClipboardEntryIcon::takesRoom(const ClipboardEntry& entry)
{
    return entry.payload.kind() != Core::Payload::Kind::text;
}

void ClipboardEntryIcon::paint(QPainter& painter, const QRect& square, const ClipboardEntry& entry,
                               const ClipboardImageStore& images, ClipboardThumbnailCache& thumbnails,
                               const QColor& secondary)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const Core::StoredImage* image = entry.payload.imageValue()) {
        if (const std::optional<QImage> thumbnail = thumbnails.thumbnail(*image, images)) {
            const QRect target = fittedInside(square, thumbnail->size());
            QPainterPath rounded;
            rounded.addRoundedRect(target, 3, 3);
            painter.setClipPath(rounded);
            painter.drawImage(target, *thumbnail);
        } else {
            const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            painter.drawPixmap(square, UI::Symbols::tinted(QStringLiteral("photo"), secondary, square.width(), ratio));
        }
    } else if (const QList<Core::PayloadFile>* files = entry.payload.filesValue()) {
        painter.setOpacity(filesOpacity(*files));
        iconOfFiles(*files).paint(&painter, square);
    }
    painter.restore();
}

QString ClipboardEntryIcon::fileIconName(const QList<Core::PayloadFile>& files)
{
    if (files.isEmpty())
        return QStringLiteral("application-octet-stream");
    const QString& path = files.first().path;
    if (QFileInfo(path).isDir())
        return QStringLiteral("folder");
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).iconName();
}

double ClipboardEntryIcon::filesOpacity(const QList<Core::PayloadFile>& files)
{
    for (const Core::PayloadFile& file : files)
        if (QFileInfo::exists(file.path))
            return 1.0;
    return 0.4;
}

} // namespace Features::Clipboard
