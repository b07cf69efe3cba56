#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace Features::ScreenText {

// Pictures read from files or other programs' bytes: the size is checked
// before any pixel is decoded.
class CaptureImage {
public:
    static std::optional<QImage> decode(const QByteArray& bytes);
    static std::optional<QImage> read(const QString& path);
    static QByteArray png(const QImage& image);
};

} // namespace Features::ScreenText
