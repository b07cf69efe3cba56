#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Platform::Linux {

QList<uint32_t> X11WindowProperties::words(uint8_t format, QByteArrayView value)
{
    if (format != 32)
        return {};
    QList<uint32_t> words(value.size() / 4);
    if (!words.isEmpty())
        std::memcpy(words.data(), value.data(), size_t(words.size()) * 4);
    return words;
}

QString X11WindowProperties::text(uint8_t format, QByteArrayView value)
{
    if (format != 8)
        return {};
    const qsizetype end = value.indexOf('\0');
    return QString::fromUtf8(end < 0 ? value : value.first(end));
}

QRect X11WindowProperties::frame(QPoint origin, QSize size, const QList<uint32_t>& extents)
{
    const bool framed = extents.size() == 4
        && std::all_of(extents.cbegin(), extents.cend(), [](uint32_t extent) { return extent <= extentLimit; });
    if (!framed)
        return QRect(origin, size);
    return QRect(origin.x() - int(extents[0]), origin.y() - int(extents[2]), size.width() + int(extents[0] + extents[1]),
                 size.height() + int(extents[2] + extents[3]));
}

std::optional<QRect> X11WindowProperties::iconPlace(const QList<uint32_t>& words)
{
    if (words.size() != 4)
        return std::nullopt;
    // Positions are signed 16-bit on the wire, sizes unsigned 16-bit.
    const auto x = int32_t(words.at(0));
    const auto y = int32_t(words.at(1));
    const uint32_t width = words.at(2);
    const uint32_t height = words.at(3);
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767 || width == 0 || height == 0 || width > 65535
        || height > 65535)
        return std::nullopt;
    return QRect(x, y, int(width), int(height));
}

QImage X11WindowProperties::icon(const QList<uint32_t>& words, int side)
{
    struct Found {
        qsizetype at = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    std::optional<Found> best;
    const auto fits = [side](const Found& image) { return image.width >= uint32_t(side) && image.height >= uint32_t(side); };
    const auto area = [](const Found& image) { return quint64(image.width) * image.height; };
    for (qsizetype at = 0; at + 2 <= words.size();) {
        const Found image{at + 2, words.at(at), words.at(at + 1)};
        if (image.width == 0 || image.height == 0 || image.width > iconSideLimit || image.height > iconSideLimit
            || area(image) > quint64(words.size() - image.at))
            break;
        const bool better = !best || (fits(image) ? !fits(*best) || area(image) < area(*best)
                                                  : !fits(*best) && area(image) > area(*best));
        if (better)
            best = image;
        at = image.at + qsizetype(area(image));
    }
    if (!best)
        return {};
    // Words are 0xAARRGGBB, unpremultiplied: QImage's ARGB32 as it is.
    QImage image(int(best->width), int(best->height), QImage::Format_ARGB32);
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(image.scanLine(row), words.constData() + best->at + qsizetype(row) * image.width(),
                    size_t(image.width()) * sizeof(uint32_t));
    // The chosen image may still be longer than the side on one axis
    // (2x544 when none fits both ways): it is kept, per window, as drawn.
    if (image.width() > side || image.height() > side)
        return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<qint32> X11WindowProperties::clientPid(uint32_t count, QByteArrayView ids)
{
    // XRes's mask for the id of the client's local process.
    constexpr uint32_t localClientPid = 2;
    qsizetype at = 0;
    const auto word = [&ids](qsizetype offset) {
        uint32_t value;
        std::memcpy(&value, ids.data() + offset, sizeof value);
        return value;
    };
    for (uint32_t i = 0; i < count && at + 12 <= ids.size(); ++i) {
        const uint32_t mask = word(at + 4);
        const uint32_t length = word(at + 8);
        at += 12;
        if (length % 4 != 0 || length > uint32_t(ids.size() - at))
            return std::nullopt;
        if (mask == localClientPid && length == 4) {
            const uint32_t pid = word(at);
            if (pid != 0 && pid <= uint32_t(std::numeric_limits<qint32>::max()))
                return qint32(pid);
        }
        at += qsizetype(length);
    }
    return std::nullopt;
}

} // namespace Platform::Linux
