#include "Core/Applications/AppImageHeader.h"

#include <QFile>

#include <limits>

namespace Core {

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

// The figures of an ELF header a section lookup needs.
struct ElfLayout {
    bool is64 = false;
    bool bigEndian = false;
    quint64 tableStart = 0;
    quint64 entrySize = 0;
    quint64 entries = 0;
    quint64 namesIndex = 0;
};

std::optional<ElfLayout> elfLayout(QByteArrayView header)
{
    if (header.size() < 52 || !header.startsWith("\x7f" "ELF"))
        return std::nullopt;
    const char elfClass = header.at(4);
    const char byteOrder = header.at(5);
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
        return std::nullopt;
    ElfLayout layout;
    layout.is64 = elfClass == 2;
    layout.bigEndian = byteOrder == 2;
    if (layout.is64 && header.size() < AppImageHeader::headerSize)
        return std::nullopt;
    layout.tableStart = readUnsigned(header, layout.is64 ? 0x28 : 0x20, layout.is64 ? 8 : 4, layout.bigEndian);
    layout.entrySize = readUnsigned(header, layout.is64 ? 0x3A : 0x2E, 2, layout.bigEndian);
    layout.entries = readUnsigned(header, layout.is64 ? 0x3C : 0x30, 2, layout.bigEndian);
    layout.namesIndex = readUnsigned(header, layout.is64 ? 0x3E : 0x32, 2, layout.bigEndian);
    return layout;
}

// Whether [start, start + length) lies inside `size` bytes.
bool elfSpanFits(quint64 start, quint64 length, qsizetype size)
{
    const auto whole = static_cast<quint64>(size);
    return start <= whole && length <= whole - start;
}

struct ElfSection {
    quint64 name = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

ElfSection elfSectionAt(QByteArrayView elf, const ElfLayout& layout, quint64 index)
{
    const auto at = static_cast<qsizetype>(layout.tableStart + index * layout.entrySize);
    const int width = layout.is64 ? 8 : 4;
    return {readUnsigned(elf, at, 4, layout.bigEndian),
        readUnsigned(elf, at + (layout.is64 ? 24 : 16), width, layout.bigEndian),
        readUnsigned(elf, at + (layout.is64 ? 32 : 20), width, layout.bigEndian)};
}

} // namespace

std::optional<QByteArrayView> AppImageHeader::section(QByteArrayView elf, QByteArrayView name)
{
    const std::optional<ElfLayout> layout = elfLayout(elf);
    if (!layout || layout->entrySize != (layout->is64 ? 64u : 40u) || layout->namesIndex >= layout->entries
        || !elfSpanFits(layout->tableStart, layout->entrySize * layout->entries, elf.size()))
        return std::nullopt;
    const ElfSection names = elfSectionAt(elf, *layout, layout->namesIndex);
    if (!elfSpanFits(names.offset, names.size, elf.size()))
        return std::nullopt;
    const QByteArrayView nameTable = elf.sliced(static_cast<qsizetype>(names.offset), static_cast<qsizetype>(names.size));
    for (quint64 index = 0; index < layout->entries; ++index) {
        const ElfSection candidate = elfSectionAt(elf, *layout, index);
        if (candidate.name >= static_cast<quint64>(nameTable.size()))
            continue;
        QByteArrayView candidateName = nameTable.sliced(static_cast<qsizetype>(candidate.name));
        if (const qsizetype nul = candidateName.indexOf('\0'); nul >= 0)
            candidateName = candidateName.first(nul);
        if (candidateName != name)
            continue;
        if (!elfSpanFits(candidate.offset, candidate.size, elf.size()))
            return std::nullopt;
        return elf.sliced(static_cast<qsizetype>(candidate.offset), static_cast<qsizetype>(candidate.size));
    }
    return std::nullopt;
}

QString AppImageHeader::updateInformation(QByteArrayView elf)
{
    const auto bytes = section(elf, ".upd_info");
    if (!bytes)
        return {};
    const qsizetype end = bytes->indexOf('\0');
    const QByteArrayView text = bytes->first(end < 0 ? bytes->size() : end);
    if (text.size() > updateInformationCap)
        return {};
    for (const char byte : text) {
        if (byte < 0x20 || byte > 0x7e)
            return {};
    }
    return QString::fromLatin1(text).trimmed();
}

std::optional<qint64> AppImageHeader::squashfsOffset(QByteArrayView header)
{
    const std::optional<ElfLayout> layout = elfLayout(header);
    if (!layout)
        return std::nullopt;
    const quint64 tableSize = layout->entrySize * layout->entries; // at most 2^32
    constexpr quint64 largest = std::numeric_limits<qint64>::max();
    if (layout->tableStart > largest - tableSize)
        return std::nullopt;
    return static_cast<qint64>(layout->tableStart + tableSize);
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

} // namespace Core
