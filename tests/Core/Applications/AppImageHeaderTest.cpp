#include "Core/Applications/AppImageHeader.h"

#include "Support/ElfImages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Core::AppImageHeader;

namespace {

void putUnsigned(QByteArray& bytes, qsizetype at, quint64 value, int width, bool bigEndian)
{
    for (int index = 0; index < width; ++index) {
        const int shift = 8 * (bigEndian ? width - 1 - index : index);
        bytes[at + index] = static_cast<char>((value >> shift) & 0xff);
    }
}

QByteArray elfHeader(bool is64, bool bigEndian, quint64 tableStart, quint16 entrySize, quint16 entries)
{
    QByteArray header(64, '\0');
    header.replace(0, 4, "\x7f" "ELF");
    header[4] = is64 ? 2 : 1;
    header[5] = bigEndian ? 2 : 1;
    putUnsigned(header, is64 ? 0x28 : 0x20, tableStart, is64 ? 8 : 4, bigEndian);
    putUnsigned(header, is64 ? 0x3A : 0x2E, entrySize, 2, bigEndian);
    putUnsigned(header, is64 ? 0x3C : 0x30, entries, 2, bigEndian);
    return header;
}

} // namespace

TEST(AppImageHeader, FindsTheEndOfTheSectionTable)
{
    const struct {
        QByteArray header;
        std::optional<qint64> offset;
    } cases[] = {
        {elfHeader(true, false, 0x1000, 64, 3), 0x10C0},
        {elfHeader(false, true, 0x1000, 40, 5), 0x10C8},
        {elfHeader(true, true, 0x7fffffffffffffffULL, 64, 1), std::nullopt},
        {elfHeader(true, false, 0xffffffffffffffffULL, 0, 0), std::nullopt},
        {elfHeader(true, false, 0x1000, 64, 3).left(60), std::nullopt},
        {elfHeader(false, false, 0x100, 40, 1).left(52), 0x128},
        {elfHeader(false, false, 0x100, 40, 1).left(51), std::nullopt},
        {elfHeader(true, false, 0x7fffffffffffffffULL - 64, 64, 1), 0x7fffffffffffffffLL},
        {QByteArray("\x7f" "ELX") + QByteArray(60, '\0'), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::AppImageHeader::squashfsOffset(c.header), c.offset);

    QByteArray badClass = elfHeader(true, false, 0x1000, 64, 3);
    badClass[4] = 3;
    EXPECT_FALSE(Core::AppImageHeader::squashfsOffset(badClass));
}

TEST(AppImageHeader, NeedsTheSquashfsMagicWhereTheTableEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray image = elfHeader(true, false, 0x80, 64, 1);
    image.resize(0xC0, '\0');
    EXPECT_FALSE(Core::AppImageHeader::squashfsOffsetOf(write("short", image)));
    EXPECT_EQ(Core::AppImageHeader::squashfsOffsetOf(write("good", image + "hsqs" + QByteArray(32, '\0'))), 0xC0);
    EXPECT_EQ(Core::AppImageHeader::squashfsOffsetOf(write("magic last", image + "hsqs")), 0xC0);
    EXPECT_FALSE(Core::AppImageHeader::squashfsOffsetOf(write("other", image + "sqsh")));
    EXPECT_FALSE(Core::AppImageHeader::squashfsOffsetOf(folder.filePath(QStringLiteral("missing"))));
}

TEST(AppImageHeader, ReadsWhereUpdatesComeFromOnlyInsideTheFile)
{
    const QByteArray zsync("zsync|https://example.org/Demo-latest-x86_64.AppImage.zsync");
    QByteArray outsideTable = ElfImages::elfWithUpdateInformation(zsync);
    outsideTable.chop(1); // the last section entry cut short
    QByteArray sectionPastTheEnd = ElfImages::elfWithUpdateInformation(zsync);
    sectionPastTheEnd[0x40 + 32 + 1024 + 64 + 32 + 1] = 0x7f; // .upd_info's size, far past the file
    // Entries past the last one the header counts are never read, even where
    // the file goes on with what looks like one: here the names' table, and
    // .upd_info (the counted one renamed .shstrtab).
    QByteArray namesIndexTooLarge = ElfImages::elfWithUpdateInformation(zsync);
    const qsizetype table = namesIndexTooLarge.size() - 3 * 64;
    namesIndexTooLarge[0x3E] = 3;
    namesIndexTooLarge += namesIndexTooLarge.mid(table + 2 * 64, 64);
    QByteArray pastTheLastEntry = ElfImages::elfWithUpdateInformation(zsync);
    pastTheLastEntry += pastTheLastEntry.mid(table + 64, 64);
    pastTheLastEntry[table + 64] = 11;
    const struct {
        const char* name;
        QByteArray elf;
        QString information;
    } cases[] = {
        {"ELF64 little-endian", ElfImages::elfWithUpdateInformation(zsync), QString::fromLatin1(zsync)},
        {"ELF32 big-endian", ElfImages::elfWithUpdateInformation(zsync, false, true), QString::fromLatin1(zsync)},
        {"an empty section", ElfImages::elfWithUpdateInformation({}), {}},
        {"text up to the first NUL", ElfImages::elfWithUpdateInformation(QByteArray("gh-releases-zsync|a|b|latest|*.zsync\0junk", 41)),
            QStringLiteral("gh-releases-zsync|a|b|latest|*.zsync")},
        {"control characters", ElfImages::elfWithUpdateInformation("zsync|https://x\n"), {}},
        {"longer than any runtime writes", ElfImages::elfWithUpdateInformation(QByteArray(5000, 'a')), {}},
        {"as long as a runtime writes", ElfImages::elfWithUpdateInformation(QByteArray(4096, 'a')),
            QString(4096, u'a')},
        {"one byte longer", ElfImages::elfWithUpdateInformation(QByteArray(4097, 'a')), {}},
        {"printable from space to tilde", ElfImages::elfWithUpdateInformation("zsync|https://x/a b~c"),
            QStringLiteral("zsync|https://x/a b~c")},
        {"a delete character", ElfImages::elfWithUpdateInformation("zsync|https://x/\x7f"), {}},
        {"an entry past the last one counted", pastTheLastEntry, {}},
        {"a table cut short", outsideTable, {}},
        {"a section past the end", sectionPastTheEnd, {}},
        {"no such names' table", namesIndexTooLarge, {}},
        {"no section table", ElfImages::smallElf(), {}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(Core::AppImageHeader::updateInformation(example.elf), example.information) << example.name;
}
