#pragma once

#include "Features/QRCode/QRCodeError.h"
#include "Features/QRCode/QRContent.h"
#include "Features/QRCode/QRMatrix.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <variant>

namespace Features::QRCode {

// Turns what was typed after "qr" into a code: the content (a Wi-Fi network,
// a web link or any text), its module matrix at level M in byte mode, and
// the code as a picture, PNG or SVG, with a file name for saving. Pure and
// reentrant.
class QRCodeMaker {
public:
    static constexpr int quietZone = 4;

    // Nothing when the query is no QR request ("qr" alone, a help word).
    static std::optional<QRContent> parse(const QString& query);
    // The recognisers parse tries, given the text after the "qr" words.
    static std::optional<QRContent> wifi(const QString& text);
    static std::optional<QRContent> link(const QString& text);

    static QString wifiPayload(const QString& ssid, const QString& password);
    // A backslash before each \ ; , : and ".
    static QString escape(const QString& text);

    static std::variant<QRMatrix, QRCodeError> matrix(const QString& payload);

    // Grey, white background and quiet zone, black square modules; pixels
    // per module below 2 count as 1. Null when no picture could be made.
    static QImage image(const QRMatrix& matrix, int pixelsPerModule);
    static std::optional<QByteArray> png(const QImage& image);
    static QString svg(const QRMatrix& matrix);
    // "QR Code " + the cleaned label + ".png", or "QR Code.png".
    static QString fileName(const QRContent& content);

    // Pixels per module of the row's thumbnail and of copied and saved pictures.
    static int thumbnailScale(int size);
    static int fullScale(int size);
};

} // namespace Features::QRCode
