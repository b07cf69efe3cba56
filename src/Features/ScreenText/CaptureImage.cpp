#include "Features/ScreenText/CaptureImage.h"

#include "Shell/Files/PastedImage.h"

#include <QFile>

#include <png.h>

namespace Features::ScreenText {

namespace {

void captureImageAppendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void captureImageFlushPng(png_structp) {}

// Qt's writer tries all five row filters at zlib's default level, over four
// times the work for a file at most a fifth smaller: screen pictures, flat
// areas and text, pack nearly as well with each row taken against the one
// above at the fastest level. `pixels` is RGB32 or, with `alpha`, ARGB32.
// Only C calls follow setjmp, so libpng's longjmp on failure skips no
// destructor.
bool captureImageWritePng(const QImage& pixels, bool alpha, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, captureImageAppendPng, captureImageFlushPng);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Each pixel is one 32-bit word, 0xAARRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int row = 0; row < pixels.height(); ++row)
        png_write_row(png, const_cast<png_bytep>(pixels.constScanLine(row)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<QImage> CaptureImage::decode(const QByteArray& bytes)
{
    return Shell::PastedImage::decoded(bytes);
}

std::optional<QImage> CaptureImage::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

QByteArray CaptureImage::png(const QImage& image)
{
    if (image.isNull())
        return {};
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray bytes;
    if (!captureImageWritePng(pixels, alpha, &bytes))
        return {};
    return bytes;
}

} // namespace Features::ScreenText
