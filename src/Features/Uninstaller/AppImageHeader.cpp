#include "Features/Uninstaller/AppImageHeader.h"

#include <QFile>

#include <limits>

namespace Features::Uninstaller {

namespace {

quint64 readUnsigned(QByteArrayView bytes, qsizetype at, int width, bool bigEndian)
{
    quint64 value = 0;
    for (int index = 0; index < width; ++index) {
        const quint64 byte = static_cast<quint8>(bytes.at(at + (bigEndian ? index : width - 1 - index)));
        value = (value << 8) | byte;
    }
    return value;
}

} // namespace

std::optional<qint64> AppImageHeader::squashfsOffset(QByteArrayView header)
{
    if (header.size() < 52 || !header.startsWith("\x7f" "ELF"))
        return std::nullopt;
    const char elfClass = header.at(4);
    const char byteOrder = header.at(5);
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
        return std::nullopt;
    const bool is64 = elfClass == 2;
    const bool bigEndian = byteOrder == 2;
    if (is64 && header.size() < headerSize)
        return std::nullopt;
    const quint64 tableStart = readUnsigned(header, is64 ? 0x28 : 0x20, is64 ? 8 : 4, bigEndian);
    const quint64 entrySize = readUnsigned(header, is64 ? 0x3A : 0x2E, 2, bigEndian);
    const quint64 entries = readUnsigned(header, is64 ? 0x3C : 0x30, 2, bigEndian);
    const quint64 tableSize = entrySize * entries; // at most 2^32
    constexpr quint64 largest = std::numeric_limits<qint64>::max();
    if (tableStart > largest - tableSize)
        return std::nullopt;
    return static_cast<qint64>(tableStart + tableSize);
}

std::optional<qint64> AppImageHeader::squashfsOffsetOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto offset = squashfsOffset(file.read(headerSize));
    if (!offset || *offset > file.size() - 4 || !file.seek(*offset) || file.read(4) != "hsqs")
        return std::nullopt;
    return offset;
}

} // namespace Features::Uninstaller
