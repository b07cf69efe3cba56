#include "Platform/Capture/ZbarCodeScanner.h"

#include "Platform/Capture/ZbarFunctions.h"

#include <QStringDecoder>

#include <algorithm>

namespace Platform::Linux {

namespace {

std::optional<QString> zbarScannerText(const char* data, unsigned length)
{
    if (!data)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(data, qsizetype(length)));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Base::Result<QList<CodeObservation>> ZbarCodeScanner::scan(const QImage& picture)
{
    const ZbarFunctions* library = ZbarFunctions::loaded();
    if (!library)
        return Base::failure(QStringLiteral("Codes cannot be read: the zbar library is not installed."));
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return QList<CodeObservation>{};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // zbar wants rows packed without padding.
    QByteArray packed(qsizetype(grey.width()) * grey.height(), Qt::Uninitialized);
    for (int row = 0; row < grey.height(); ++row)
        std::copy_n(grey.constScanLine(row), grey.width(), packed.data() + qsizetype(row) * grey.width());

    zbar::zbar_image_scanner_t* scanner = library->scannerCreate();
    library->scannerSetConfig(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = library->imageCreate();
    library->imageSetFormat(image, zbar_fourcc('Y', '8', '0', '0'));
    library->imageSetSize(image, unsigned(grey.width()), unsigned(grey.height()));
    library->imageSetData(image, packed.constData(), unsigned(packed.size()), nullptr);
    const int found = library->scanImage(scanner, image);
    QList<CodeObservation> codes;
    if (found > 0) {
        const double width = grey.width();
        const double height = grey.height();
        for (const zbar::zbar_symbol_t* symbol = library->firstSymbol(image); symbol; symbol = library->nextSymbol(symbol)) {
            const unsigned corners = library->locationSize(symbol);
            int left = grey.width(), right = 0, top = grey.height(), bottom = 0;
            for (unsigned i = 0; i < corners; ++i) {
                left = std::min(left, library->locationX(symbol, i));
                right = std::max(right, library->locationX(symbol, i));
                top = std::min(top, library->locationY(symbol, i));
                bottom = std::max(bottom, library->locationY(symbol, i));
            }
            if (corners == 0)
                left = right = top = bottom = 0;
            const QRectF box(left / width, 1.0 - bottom / height, (right - left) / width, (bottom - top) / height);
            codes.append({box, zbarScannerText(library->symbolData(symbol), library->symbolDataLength(symbol))});
        }
    }
    library->imageDestroy(image);
    library->scannerDestroy(scanner);
    if (found < 0)
        return Base::failure(QStringLiteral("The picture could not be scanned for codes."));
    return codes;
}

} // namespace Platform::Linux
