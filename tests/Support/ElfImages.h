#pragma once

#include <QByteArray>
#include <QList>

// Small ELF files built byte by byte, for the readers of AppImage runtimes.
class ElfImages {
public:
    // A 64-byte ELF64 header whose section table ends at byte 128.
    static QByteArray smallElf();
    // An ELF whose ".upd_info" section holds `information` in 1024 bytes
    // (more when it is longer), with its names' table and section table.
    static QByteArray elfWithUpdateInformation(const QByteArray& information, bool is64 = true, bool bigEndian = false);
    // A little-endian ELF64 of the named sections, each its bytes padded with
    // NULs to `size`, then its names' table and section table; `offsets`
    // takes where each section's bytes start.
    struct Section {
        QByteArray name;
        QByteArray bytes;
        qsizetype size = 0;
    };
    static QByteArray elfWithSections(const QList<Section>& sections, QList<qsizetype>* offsets = nullptr,
                                      bool is64 = true, bool bigEndian = false);
};
