#pragma once

#include "Features/Compress/Plan/MediaKind.h"

#include <QString>

#include <optional>

namespace Features::Compress {

// The photo types copies are read and written in, as internal ids with their
// file extensions, and the kind of a file by its name.
class MediaTypes {
public:
    static inline const QString jpeg = QStringLiteral("public.jpeg");
    static inline const QString png = QStringLiteral("public.png");
    static inline const QString heic = QStringLiteral("public.heic");
    static inline const QString heif = QStringLiteral("public.heif");
    static inline const QString avif = QStringLiteral("public.avif");
    static inline const QString webp = QStringLiteral("org.webmproject.webp");
    static inline const QString gif = QStringLiteral("com.compuserve.gif");
    static inline const QString tiff = QStringLiteral("public.tiff");

    // Without the full stop; "img" for an id this table does not hold.
    static QString fileExtension(const QString& typeIdentifier);
    // Whether the type has a lossy quality a fit can search over.
    static bool isLossy(const QString& typeIdentifier);
    // By the extension only: video/* is a video, image/* but SVG a photo,
    // anything else (sound files among them) neither.
    static std::optional<MediaKind> kindOfName(const QString& fileName);
};

} // namespace Features::Compress
