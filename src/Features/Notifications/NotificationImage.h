#pragma once

#include <QImage>
#include <QString>

namespace Platform {
struct NotificationImageData;
}

namespace Features::Notifications {

// The pictures a notification brings, read as a banner shows them: no side
// longer than `largestSide`, so fifty kept banners hold little. Off the GUI
// thread.
class NotificationImage {
public:
    // Twice the side a banner's row draws it at, for a display at twice the density.
    static constexpr int largestSide = 56;
    static constexpr int largestHintSide = 1024;
    static constexpr qint64 largestFile = 4 * 1024 * 1024;

    // The image-data hint's pixels: 8-bit RGB or RGBA rows `rowstride`
    // apart. A null image when the numbers do not fit the bytes.
    static QImage fromData(const Platform::NotificationImageData& data);
    // A picture file the notification named: read only when it is a regular
    // file of at most `largestFile` bytes. A null image otherwise.
    static QImage fromFile(const QString& path);

private:
    static QImage fitted(QImage image);
};

} // namespace Features::Notifications
