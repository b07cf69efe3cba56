#include "FuzzTarget.h"

#include "Features/Notifications/NotificationImage.h"
#include "Platform/Desktop/Notifications/NotificationImageData.h"

#include <QtEndian>

// Any program on the session bus fills a notification's image-data hint.
// The input is its six numbers, each four bytes little-endian (width,
// height, rowstride, alpha, bits a sample, channels), then its pixels.
TESSARY_FUZZ_TARGET(NotificationImage)
{
    const QByteArray bytes = fuzzBytes(data, size);
    if (bytes.size() < 24)
        return 0;
    const auto number = [&bytes](int index) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * index); };
    const Platform::NotificationImageData hint{number(0), number(1), number(2), number(3) != 0,
                                               number(4), number(5), bytes.mid(24)};
    const QImage image = Features::Notifications::NotificationImage::fromData(hint);
    using Limits = Features::Notifications::NotificationImage;
    if (!image.isNull() && (image.width() > Limits::largestSide || image.height() > Limits::largestSide))
        __builtin_trap();
    return 0;
}
