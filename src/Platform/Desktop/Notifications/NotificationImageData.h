#pragma once

#include <QByteArray>

namespace Platform {

// A notification's picture as its sender put it in the "image-data" hint:
// raw rows of pixels and the numbers that say how to read them, unchecked.
struct NotificationImageData {
    int width = 0;
    int height = 0;
    int rowstride = 0;
    bool hasAlpha = false;
    int bitsPerSample = 0;
    int channels = 0;
    QByteArray bytes;

    bool operator==(const NotificationImageData&) const = default;
};

} // namespace Platform
