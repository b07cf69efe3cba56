#include "Platform/Displays/DisplayEdid.h"

#include <array>

namespace Platform {

namespace {

constexpr std::array<uint8_t, 8> edidHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr qsizetype edidBlockSize = 128;
constexpr qsizetype firstDescriptor = 54;
constexpr qsizetype descriptorSize = 18;
constexpr uint8_t monitorNameTag = 0xFC;

uint8_t edidByte(QByteArrayView bytes, qsizetype at)
{
    return uint8_t(bytes[at]);
}

QString edidVendorLetters(uint16_t vendor)
{
    QString letters;
    for (int shift : {10, 5, 0}) {
        const int letter = (vendor >> shift) & 0x1F;
        if (letter < 1 || letter > 26)
            return {};
        letters.append(QChar(u'A' + letter - 1));
    }
    return letters;
}

// A descriptor's text ends at a line feed and is padded with spaces.
QString edidDescriptorText(QByteArrayView bytes, qsizetype at)
{
    QString text;
    for (qsizetype i = at + 5; i < at + descriptorSize; ++i) {
        const uint8_t c = edidByte(bytes, i);
        if (c == 0x0A || c == 0x00)
            break;
        text.append(c >= 0x20 && c < 0x7F ? QChar(c) : QChar(u'?'));
    }
    return text.trimmed();
}

} // namespace

std::optional<DisplayEdid> DisplayEdid::parse(QByteArrayView bytes)
{
    if (bytes.size() < edidBlockSize)
        return std::nullopt;
    for (qsizetype i = 0; i < qsizetype(edidHeader.size()); ++i)
        if (edidByte(bytes, i) != edidHeader[size_t(i)])
            return std::nullopt;
    DisplayEdid edid;
    edid.vendor = uint16_t(edidByte(bytes, 8) << 8 | edidByte(bytes, 9));
    edid.vendorLetters = edidVendorLetters(edid.vendor);
    edid.product = uint16_t(edidByte(bytes, 10) | edidByte(bytes, 11) << 8);
    edid.serial = uint32_t(edidByte(bytes, 12)) | uint32_t(edidByte(bytes, 13)) << 8
        | uint32_t(edidByte(bytes, 14)) << 16 | uint32_t(edidByte(bytes, 15)) << 24;
    for (qsizetype at = firstDescriptor; at + descriptorSize <= edidBlockSize; at += descriptorSize) {
        // A display descriptor starts with three zero bytes, then its tag.
        const bool display = edidByte(bytes, at) == 0 && edidByte(bytes, at + 1) == 0 && edidByte(bytes, at + 2) == 0;
        if (display && edidByte(bytes, at + 3) == monitorNameTag) {
            edid.name = edidDescriptorText(bytes, at);
            break;
        }
    }
    return edid;
}

QString DisplayEdid::key(const QString& unit) const
{
    const QString prefix = QStringLiteral("%1-%2-").arg(vendor).arg(product);
    return serial != 0 ? prefix + u's' + QString::number(serial) : prefix + u'u' + unit;
}

} // namespace Platform
