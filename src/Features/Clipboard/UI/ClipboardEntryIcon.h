#pragma once

#include <QList>
#include <QString>

class QColor;
class QPainter;
class QRect;

namespace Core {
struct PayloadFile;
}

namespace Features::Clipboard {

struct ClipboardEntry;
class ClipboardImageStore;
class ClipboardThumbnailCache;

// The small square picture of a history row: an image's thumbnail (the
// "photo" symbol while it is missing), the icon of copied files (dimmed when
// none of them is left), nothing for text. GUI thread.
class ClipboardEntryIcon {
public:
    // Text entries draw nothing and take no room in the row.
    static bool takesRoom(const ClipboardEntry& entry);
    static void paint(QPainter& painter, const QRect& square, const ClipboardEntry& entry,
                      const ClipboardImageStore& images, ClipboardThumbnailCache& thumbnails, const QColor& secondary);

    // The theme icon of the first file's type, or of plain data for none.
    static QString fileIconName(const QList<Core::PayloadFile>& files);
    // 1 while any of the files is still there, else 0.4.
    static double filesOpacity(const QList<Core::PayloadFile>& files);
};

} // namespace Features::Clipboard
