#include "FuzzTarget.h"

#include "Shell/Files/PastedImage.h"

#include <QImage>

// What another application offers as image/png or image/tiff; what is saved
// must itself be a PNG that decodes.
TESSARY_FUZZ_TARGET(PastedImage)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (const auto& [png, tiff] : {std::pair(bytes, QByteArray()), std::pair(QByteArray(), bytes)}) {
        const std::optional<QByteArray> saved = Shell::PastedImage::pngFrom(png, tiff);
        if (saved && QImage::fromData(*saved, "png").isNull())
            __builtin_trap();
    }
    return 0;
}
