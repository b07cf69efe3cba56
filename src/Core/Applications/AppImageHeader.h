#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Core {

// Where an AppImage's squashfs image starts: right after the runtime's ELF
// section-header table. Read from the file's bytes; the image is never run.
class AppImageHeader {
public:
    // The ELF header's section table end (ELF32 or ELF64, either byte order);
    // nothing when the bytes are no ELF header or the figures overflow.
    static std::optional<qint64> squashfsOffset(QByteArrayView header);
    // The offset when the file is an ELF whose squashfs magic ("hsqs") lies
    // there; nothing otherwise.
    static std::optional<qint64> squashfsOffsetOf(const QString& path);

    // The bytes of the section named `name`, when the section table, the
    // names' table and the section all lie inside `elf`.
    static std::optional<QByteArrayView> section(QByteArrayView elf, QByteArrayView name);
    // What the runtime says of where updates come from (".upd_info", such
    // as "zsync|https://…"): printable ASCII up to the first NUL, else empty.
    static QString updateInformation(QByteArrayView elf);

    static constexpr qsizetype headerSize = 64;
    static constexpr qsizetype updateInformationCap = 4096;
};

} // namespace Core
