#pragma once

#include "Features/Compress/Photo/VipsLibrary.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace Features::Compress {

// One photo opened for copying: its type, its frames, all of them loaded, and
// encodings of it in memory. Frames past the pixel limit are refused from the
// header, before anything is decoded.
class PhotoSource {
public:
    static constexpr qint64 framePixelLimit = 100'000'000;

    // Sequential for a single encoding, which then decodes as it goes.
    static std::optional<PhotoSource> open(const QString& path, bool sequential = false);

    const QString& typeIdentifier() const { return m_type; }
    int frames() const { return m_frames; }
    int longSide() const { return std::max(m_width, m_frameHeight); }

    // Quality 0 to 1 (Q is its hundredfold, rounded); `maxPixel` limits the
    // longer side without turning the picture, so its orientation tag stays true.
    std::optional<QByteArray> encode(const QString& type, double quality, std::optional<int> maxPixel) const;
    // Encoded at its own size straight into the open file `descriptor` as
    // it is decoded; none where the type is written only in memory, false
    // when the encoding failed.
    std::optional<bool> writeTo(int descriptor, const QString& type, double quality) const;

    // The types this computer can write; HEIC and AVIF only once a small
    // encoding in each has worked. Worked out once.
    static const QSet<QString>& writableTypes();

private:
    PhotoSource(VipsLibrary::Image image, QString type, int frames, int width, int frameHeight);

    VipsLibrary::Image m_image;
    QString m_type;
    int m_frames = 1;
    int m_width = 0;
    int m_frameHeight = 0;
};

} // namespace Features::Compress
