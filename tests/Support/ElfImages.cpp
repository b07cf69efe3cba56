#include "Support/ElfImages.h"

#include <algorithm>

QByteArray ElfImages::smallElf()
{
    QByteArray header(128, '\0');
    header.replace(0, 4, "\x7f" "ELF");
    header[4] = 2; // 64-bit
    header[5] = 1; // little-endian
    header[0x28] = 64; // section table at 64
    header[0x3A] = 64; // of 64-byte entries
    header[0x3C] = 1; // one of them
    return header;
}

namespace {

void putElfUnsigned(QByteArray& bytes, qsizetype at, quint64 value, int width, bool bigEndian)
{
    for (int index = 0; index < width; ++index) {
        const int shift = 8 * (bigEndian ? width - 1 - index : index);
        bytes[at + index] = static_cast<char>((value >> shift) & 0xff);
    }
}

} // namespace

QByteArray ElfImages::elfWithUpdateInformation(const QByteArray& information, bool is64, bool bigEndian)
{
    return elfWithSections({{".upd_info", information, std::max<qsizetype>(1024, information.size())}}, nullptr, is64, bigEndian);
}

QByteArray ElfImages::elfWithSections(const QList<Section>& sections, QList<qsizetype>* offsets, bool is64,
                                                   bool bigEndian)
{
    const qsizetype headerSize = is64 ? 64 : 52;
    QByteArray names(1, '\0');
    QList<qsizetype> nameAt;
    for (const Section& section : sections) {
        nameAt.append(names.size());
        names += section.name + '\0';
    }
    const qsizetype namesNameAt = names.size();
    names += QByteArray(".shstrtab") + '\0';
    QList<qsizetype> dataAt;
    qsizetype next = (headerSize + names.size() + 31) / 32 * 32;
    for (const Section& section : sections) {
        dataAt.append(next);
        next += std::max(section.size, section.bytes.size());
    }
    const qsizetype tableStart = (next + 7) / 8 * 8;
    const int entrySize = is64 ? 64 : 40;
    const auto count = quint64(sections.size() + 2);
    QByteArray elf(tableStart + qsizetype(count) * entrySize, '\0');
    elf.replace(0, 4, "\x7f" "ELF");
    elf[4] = is64 ? 2 : 1;
    elf[5] = bigEndian ? 2 : 1;
    const auto put = [&elf, bigEndian](qsizetype at, quint64 value, int width) { putElfUnsigned(elf, at, value, width, bigEndian); };
    put(is64 ? 0x28 : 0x20, quint64(tableStart), is64 ? 8 : 4);
    put(is64 ? 0x3A : 0x2E, quint64(entrySize), 2);
    put(is64 ? 0x3C : 0x30, count, 2);
    put(is64 ? 0x3E : 0x32, count - 1, 2);
    elf.replace(headerSize, names.size(), names);
    const auto entry = [&](qsizetype index, quint64 name, quint64 type, quint64 offset, quint64 size) {
        const qsizetype at = tableStart + index * entrySize;
        put(at, name, 4);
        put(at + 4, type, 4);
        put(at + (is64 ? 24 : 16), offset, is64 ? 8 : 4);
        put(at + (is64 ? 32 : 20), size, is64 ? 8 : 4);
    };
    for (qsizetype index = 0; index < sections.size(); ++index) {
        const Section& section = sections[index];
        elf.replace(dataAt[index], section.bytes.size(), section.bytes);
        entry(index + 1, quint64(nameAt[index]), 1, quint64(dataAt[index]), quint64(std::max(section.size, section.bytes.size())));
    }
    entry(qsizetype(count) - 1, quint64(namesNameAt), 3, quint64(headerSize), quint64(names.size()));
    if (offsets)
        *offsets = dataAt;
    return elf;
}
