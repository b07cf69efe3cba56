#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

#include <cstdint>

namespace Platform::Linux {

// What other programs' window properties hold, read as the window list
// needs them: any client may write anything there.
class X11WindowProperties {
public:
    // The value as 32-bit words; none unless its format is 32.
    static QList<uint32_t> words(uint8_t format, QByteArrayView value);
    // The value as UTF-8 text up to its first NUL; empty unless format 8.
    static QString text(uint8_t format, QByteArrayView value);
    // The frame around a window at `origin` of `size`: its _NET_FRAME_EXTENTS
    // (left, right, top, bottom) added, when there are four of them and none
    // is past what decorations could be.
    static QRect frame(QPoint origin, QSize size, const QList<uint32_t>& extents);

    // A task bar's button place (_NET_WM_ICON_GEOMETRY: x, y, width,
    // height); none unless there are four words, the size is not empty and
    // it lies within the X coordinate range.
    static std::optional<QRect> iconPlace(const QList<uint32_t>& words);

    // The process of a window's client from an X-Resource QueryClientIds
    // reply's `count` ids (each a client, a mask, a byte length and its
    // words): the first local-process id with one word that is a pid.
    static std::optional<qint32> clientPid(uint32_t count, QByteArrayView ids);

    // The best of a _NET_WM_ICON's images (each a width, a height and that
    // many ARGB words) for drawing at `side` pixels: the smallest at least
    // that big on both sides, else the biggest, scaled down to fit the side
    // on both; a null image when none is whole. A malformed image ends the
    // reading.
    static QImage icon(const QList<uint32_t>& words, int side);

    static constexpr uint32_t extentLimit = 512;
    // No icon side is longer; a bigger one is taken for garbage.
    static constexpr uint32_t iconSideLimit = 1024;
};

} // namespace Platform::Linux
