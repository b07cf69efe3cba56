#include "Core/Applications/SquashfsImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using Core::SquashfsImage;

namespace {

const QByteArray squashEntry("[Desktop Entry]\nType=Application\nName=Sq\nExec=sq %F\n");
const QByteArray squashPicture = QByteArray("\x89PNG\r\n\x1a\n", 8) + "picture";

// A tree laid out as an AppImage's, with what tends to go wrong: links
// leaving the image, a loop, a file of several blocks and a tail, a sparse
// file with a hard link (extended inodes), a folder whose listing spans
// several metadata blocks.
class SquashTree {
public:
    SquashTree()
    {
        m_made = write("usr/share/applications/org.sq.App.desktop", squashEntry) && write("icons/sq.png", squashPicture)
            && write("AppRun", "#!/bin/sh\n") && write("usr/lib/big", bigFile()) && write("usr/lib/sparse", sparseFile())
            && link("usr/share/applications/org.sq.App.desktop", "org.sq.App.desktop") && link("icons/sq.png", "pic")
            && link("pic", ".DirIcon") && link("../../etc/passwd", "out") && link("/etc/passwd", "absolute")
            && link("loop2", "loop1") && link("loop1", "loop2") && link("usr/share/applications", "apps")
            && link("/AppRun", "rooted") && write("chain/end", "chain end\n") && link("c1", "chain/c0")
            && ::link(QFile::encodeName(path("usr/lib/sparse")).constData(),
                   QFile::encodeName(path("usr/lib/sparse-again")).constData())
                == 0;
        // c1 reaches the end in 16 hops, c0 in 17.
        for (int index = 1; m_made && index <= 16; ++index)
            m_made = link(index == 16 ? QStringLiteral("end") : QStringLiteral("c%1").arg(index + 1),
                          QStringLiteral("chain/c%1").arg(index));
        for (int index = 0; m_made && index < 400; ++index)
            m_made = write(QStringLiteral("usr/many/a-rather-long-file-name-for-a-long-listing-%1").arg(index), "m");
    }

    bool isValid() const { return m_dir.isValid() && m_made; }

    // The image of the tree packed with these options, read into memory.
    std::optional<QByteArray> pack(const QStringList& options) const
    {
        const QString image = m_dir.filePath(QStringLiteral("image.sqfs"));
        QProcess mksquashfs;
        mksquashfs.start(QStringLiteral("mksquashfs"), QStringList{path(QString()), image, QStringLiteral("-quiet"),
                                                           QStringLiteral("-noappend"), QStringLiteral("-all-root")}
                + options);
        if (!mksquashfs.waitForFinished(60000) || mksquashfs.exitCode() != 0)
            return std::nullopt;
        QFile file(image);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    static QByteArray bigFile()
    {
        QByteArray bytes;
        for (int line = 0; bytes.size() < 150 * 1024; ++line)
            bytes += QByteArray::number(line * 2654435761u, 36) + '\n';
        return bytes;
    }
    static QByteArray sparseFile() { return QByteArray(256 * 1024, '\0') + "end"; }

private:
    QString path(const QString& relative) const { return m_dir.filePath(QStringLiteral("tree/") + relative); }
    bool write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool write(const char* relative, const QByteArray& bytes) const { return write(QString::fromLatin1(relative), bytes); }
    bool link(const QString& target, const QString& name) const { return QFile::link(target, path(name)); }
    bool link(const char* target, const char* name) const { return link(QString::fromLatin1(target), QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    bool m_made = false;
};

QByteArray squashLittleEndian(quint64 value, int width)
{
    QByteArray bytes;
    for (int index = 0; index < width; ++index)
        bytes += char(value >> (8 * index) & 0xFF);
    return bytes;
}

quint64 squashFigure(const QByteArray& bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

Core::SquashfsImage::ReadAt squashBytes(const QByteArray& bytes)
{
    return [bytes](quint64 offset, qsizetype length) {
        return offset >= quint64(bytes.size()) ? QByteArray() : bytes.mid(qsizetype(offset), length);
    };
}

// An image put together byte by byte, for figures mksquashfs never writes:
// blocks of 4 KiB, metadata stored as it is in blocks of 8 KiB (or, with
// `oneFolderBlock`, the folder table in a single block however long), data
// stored as it is unless zlib streams are handed in.
class HandSquash {
public:
    static constexpr quint32 blockSize = 4096;
    static constexpr quint32 stored = 1u << 24; // a data block's "not compressed" bit
    static constexpr quint16 file = 2, link = 3, folderExtended = 8;

    struct Entry {
        QByteArray name;
        quint64 inode;
        quint16 type;
    };

    // A metadata block placed before the inode table's own; references then
    // start past it.
    QByteArray inodePrefix;
    bool oneFolderBlock = false;

    // Where `bytes` land in the image.
    quint64 data(const QByteArray& bytes)
    {
        const quint64 at = 96 + quint64(m_data.size());
        m_data += bytes;
        return at;
    }
    quint64 inode(quint16 type, const QByteArray& body)
    {
        const qsizetype at = m_inodes.size();
        m_inodes += inodeBytes(type, ++m_inodeCount, body);
        return quint64(inodePrefix.size() + at / 8192 * 8194) << 16 | quint64(at % 8192);
    }
    static QByteArray inodeBytes(quint16 type, int number, const QByteArray& body)
    {
        return squashLittleEndian(type, 2) + squashLittleEndian(0755, 2) + QByteArray(8, '\0') + squashLittleEndian(quint64(number), 4)
            + body;
    }
    // An extended folder's body: its listing's size and where it starts.
    static QByteArray folderBody(qsizetype listingSize, qsizetype block, qsizetype offset)
    {
        return squashLittleEndian(2, 4) + squashLittleEndian(quint64(listingSize) + 3, 4) + squashLittleEndian(quint64(block), 4)
            + QByteArray(6, '\0') + squashLittleEndian(quint64(offset), 2) + QByteArray(4, '\0');
    }
    // Bytes of the folder table's stream; where they start in it.
    qsizetype folderBytes(const QByteArray& bytes)
    {
        const qsizetype at = m_folders.size();
        m_folders += bytes;
        return at;
    }
    quint64 fileInode(quint64 blocksStart, quint32 fragment, quint32 fragmentOffset, quint32 size, const QList<quint32>& words)
    {
        QByteArray body = squashLittleEndian(blocksStart, 4) + squashLittleEndian(fragment, 4)
            + squashLittleEndian(fragmentOffset, 4) + squashLittleEndian(size, 4);
        for (const quint32 word : words)
            body += squashLittleEndian(word, 4);
        return inode(file, body);
    }
    // A file of at most a block, stored in one block of its own.
    quint64 smallFile(const QByteArray& bytes)
    {
        return fileInode(data(bytes), 0xFFFFFFFF, 0, quint32(bytes.size()), {quint32(bytes.size()) | stored});
    }
    quint64 linkInode(const QByteArray& target)
    {
        return inode(link, squashLittleEndian(1, 4) + squashLittleEndian(quint64(target.size()), 4) + target);
    }
    // The entries under as many headers as `perHeader` allows; an extended
    // folder inode, so that the listing may be long.
    quint64 folderInode(const QList<Entry>& entries, qsizetype perHeader = 256)
    {
        return folderInode(listing(entries, perHeader));
    }
    quint64 folderInode(const QByteArray& listingBytes)
    {
        const qsizetype at = folderBytes(listingBytes);
        return inode(folderExtended, oneFolderBlock ? folderBody(listingBytes.size(), 0, at)
                                                    : folderBody(listingBytes.size(), at / 8192 * 8194, at % 8192));
    }
    // A header starts the entries of each inode block, or after `perHeader`.
    static QByteArray listing(const QList<Entry>& entries, qsizetype perHeader = 256)
    {
        QByteArray bytes;
        qsizetype first = 0;
        while (first < entries.size()) {
            qsizetype end = first + 1;
            while (end < entries.size() && end - first < perHeader && entries[end].inode >> 16 == entries[first].inode >> 16)
                ++end;
            bytes += squashLittleEndian(quint64(end - first - 1), 4) + squashLittleEndian(entries[first].inode >> 16, 4)
                + QByteArray(4, '\0');
            for (; first < end; ++first)
                bytes += squashLittleEndian(entries[first].inode & 0xFFFF, 2) + QByteArray(2, '\0')
                    + squashLittleEndian(entries[first].type, 2) + squashLittleEndian(quint64(entries[first].name.size() - 1), 2)
                    + entries[first].name;
        }
        return bytes;
    }
    // A fragment block's entry in the fragment table.
    void fragment(quint64 start, quint32 word)
    {
        m_fragments += squashLittleEndian(start, 8) + squashLittleEndian(word, 4) + QByteArray(4, '\0');
    }
    // Where the folder table will start, as an offset into the inode table.
    quint64 inodeTableSize() const { return quint64(inodePrefix.size() + metadata(m_inodes).size()); }

    QByteArray image(quint64 root) const
    {
        const QByteArray inodes = inodePrefix + metadata(m_inodes);
        const QByteArray folders = oneFolderBlock ? squashLittleEndian(quint64(m_folders.size()) | 0x8000, 2) + m_folders
                                                  : metadata(m_folders);
        const quint64 inodeTable = 96 + quint64(m_data.size());
        const quint64 folderTable = inodeTable + quint64(inodes.size());
        const quint64 fragmentEntries = folderTable + quint64(folders.size());
        const QByteArray fragments = metadata(m_fragments);
        const quint64 fragmentTable = fragmentEntries + quint64(fragments.size());
        QByteArray image = QByteArray("hsqs") + squashLittleEndian(quint64(m_inodeCount), 4) + QByteArray(4, '\0')
            + squashLittleEndian(blockSize, 4) + squashLittleEndian(quint64(m_fragments.size() / 16), 4)
            + squashLittleEndian(1, 2) + squashLittleEndian(12, 2) + QByteArray(4, '\0') + squashLittleEndian(4, 2)
            + QByteArray(2, '\0') + squashLittleEndian(root, 8) + QByteArray(8, '\0') + QByteArray(16, '\xff')
            + squashLittleEndian(inodeTable, 8) + squashLittleEndian(folderTable, 8) + squashLittleEndian(fragmentTable, 8)
            + QByteArray(8, '\xff');
        image += m_data + inodes + folders + fragments + squashLittleEndian(fragmentEntries, 8);
        image.replace(40, 8, squashLittleEndian(quint64(image.size()), 8));
        return image;
    }

private:
    static QByteArray metadata(const QByteArray& stream)
    {
        QByteArray blocks;
        for (qsizetype at = 0; at < stream.size(); at += 8192)
            blocks += squashLittleEndian(quint64(std::min<qsizetype>(8192, stream.size() - at)) | 0x8000, 2) + stream.mid(at, 8192);
        return blocks;
    }

    QByteArray m_data;
    QByteArray m_inodes;
    QByteArray m_folders;
    QByteArray m_fragments;
    int m_inodeCount = 0;
};

} // namespace

TEST(SquashfsImage, ReadsTopLevelEntriesAndFilesThroughLinksForEveryCompressor)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mksquashfs")).isEmpty())
        GTEST_SKIP() << "mksquashfs is not installed (scripts/setup installs squashfs-tools)";
    const SquashTree tree;
    ASSERT_TRUE(tree.isValid());
    const QList<QStringList> packings{
        {QStringLiteral("-comp"), QStringLiteral("gzip")},
        {QStringLiteral("-comp"), QStringLiteral("xz"), QStringLiteral("-b"), QStringLiteral("4096")},
        {QStringLiteral("-comp"), QStringLiteral("lz4")},
        {QStringLiteral("-comp"), QStringLiteral("zstd"), QStringLiteral("-b"), QStringLiteral("1M")},
        {QStringLiteral("-noI"), QStringLiteral("-noD"), QStringLiteral("-noF"), QStringLiteral("-b"), QStringLiteral("4096")},
        {QStringLiteral("-no-fragments"), QStringLiteral("-b"), QStringLiteral("8192")},
    };
    for (const QStringList& packing : packings) {
        SCOPED_TRACE(packing.join(QLatin1Char(' ')).toStdString());
        const auto bytes = tree.pack(packing);
        ASSERT_TRUE(bytes);
        auto image = Core::SquashfsImage::open(squashBytes(*bytes));
        ASSERT_TRUE(image);
        const auto top = image->topLevel();
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->contains(Core::SquashfsImage::Entry{"org.sq.App.desktop", Core::SquashfsImage::Kind::link}));
        EXPECT_TRUE(top->contains(Core::SquashfsImage::Entry{"AppRun", Core::SquashfsImage::Kind::file}));
        EXPECT_TRUE(top->contains(Core::SquashfsImage::Entry{"usr", Core::SquashfsImage::Kind::folder}));
        EXPECT_EQ(top->size(), 13);

        EXPECT_EQ(image->read("org.sq.App.desktop", 4096), squashEntry);
        EXPECT_EQ(image->read(".DirIcon", 4096), squashPicture) << "a link to a link";
        EXPECT_EQ(image->read("apps/org.sq.App.desktop", 4096), squashEntry) << "a link to a folder";
        EXPECT_EQ(image->read("usr/lib/../share/./applications//org.sq.App.desktop", 4096), squashEntry);
        EXPECT_EQ(image->read("usr/lib/big", 1 << 20), SquashTree::bigFile()) << "whole blocks and a tail";
        EXPECT_EQ(image->read("usr/lib/sparse-again", 1 << 20), SquashTree::sparseFile());
        EXPECT_EQ(image->read("usr/many/a-rather-long-file-name-for-a-long-listing-399", 16), QByteArray("m"));

        EXPECT_EQ(image->read("chain/c1", 4096), QByteArray("chain end\n")) << "sixteen hops";
        EXPECT_EQ(image->read(QByteArray("./").repeated(Core::SquashfsImage::pathSteps - 1) + "AppRun", 4096), QByteArray("#!/bin/sh\n"))
            << "as many names as a path may walk";

        for (const char* refused : {"out", "absolute", "rooted", "loop1", "chain/c0", "usr", "missing", "AppRun/x", "../AppRun", ""})
            EXPECT_FALSE(image->read(refused, 1 << 20)) << refused;
        EXPECT_FALSE(image->read(QByteArray("./").repeated(Core::SquashfsImage::pathSteps) + "AppRun", 4096)) << "a name too many";
        EXPECT_EQ(image->read("usr/lib/big", SquashTree::bigFile().size()), SquashTree::bigFile()) << "exactly the cap";
        EXPECT_FALSE(image->read("usr/lib/big", SquashTree::bigFile().size() - 1)) << "one byte past the cap";
    }
}

TEST(SquashfsImage, ACutOrDamagedImageReadsNothingRatherThanWrongBytes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mksquashfs")).isEmpty())
        GTEST_SKIP() << "mksquashfs is not installed (scripts/setup installs squashfs-tools)";
    const SquashTree tree;
    ASSERT_TRUE(tree.isValid());
    const auto bytes = tree.pack({QStringLiteral("-comp"), QStringLiteral("zstd"), QStringLiteral("-b"), QStringLiteral("4096")});
    ASSERT_TRUE(bytes);

    // Cut anywhere, a read either gives the file's own bytes or nothing.
    for (qsizetype length = 0; length < bytes->size(); length += 97) {
        auto image = Core::SquashfsImage::open(squashBytes(bytes->left(length)));
        if (!image)
            continue;
        const auto big = image->read("usr/lib/big", 1 << 20);
        EXPECT_TRUE(!big || *big == SquashTree::bigFile()) << length;
        const auto entry = image->read("org.sq.App.desktop", 4096);
        EXPECT_TRUE(!entry || *entry == squashEntry) << length;
    }

    const auto damaged = [&bytes](qsizetype at, QByteArrayView with) {
        QByteArray copy = *bytes;
        copy.replace(at, with.size(), with.toByteArray());
        return copy;
    };
    EXPECT_FALSE(Core::SquashfsImage::open(squashBytes(damaged(0, "hsqt"))));
    EXPECT_FALSE(Core::SquashfsImage::open(squashBytes(damaged(20, QByteArrayView("\x03\x00", 2))))) << "lzo is not read";
    EXPECT_FALSE(Core::SquashfsImage::open(squashBytes(damaged(12, QByteArrayView("\x00\x30\x00\x00", 4))))) << "a block size not its log";
    // Tables said to lie past the image's end.
    auto past = Core::SquashfsImage::open(squashBytes(damaged(72, QByteArrayView("\xff\xff\xff\x00\x00\x00\x00\x00", 8))));
    EXPECT_FALSE(past && past->topLevel());

    // The superblock's own figures, each set to a value at a bound.
    struct Field {
        qsizetype at;
        int width;
    };
    const Field blockSize{12, 4}, fragments{16, 4}, blockLog{22, 2}, bytesUsed{40, 8}, inodes{64, 8}, folders{72, 8},
        fragmentTable{80, 8};
    const auto figure = [&bytes](Field field) { return squashFigure(*bytes, field.at, field.width); };
    const auto withFigures = [&bytes](const QList<std::pair<Field, quint64>>& figures) {
        QByteArray copy = *bytes;
        for (const auto& [field, value] : figures)
            copy.replace(field.at, field.width, squashLittleEndian(value, field.width));
        return copy;
    };
    const std::pair<const char*, QList<std::pair<Field, quint64>>> refusals[] = {
        {"a block of 2 KiB, below what squashfs writes", {{blockSize, 2048}, {blockLog, 11}}},
        {"a block of 2 MiB, above it", {{blockSize, 2 << 20}, {blockLog, 21}}},
        {"a folder table where the inode table starts", {{folders, figure(inodes)}}},
        {"an image ending where its folder table starts", {{bytesUsed, figure(folders)}}},
    };
    for (const auto& [what, figures] : refusals)
        EXPECT_FALSE(Core::SquashfsImage::open(squashBytes(withFigures(figures)))) << what;

    auto endsInFolders = Core::SquashfsImage::open(squashBytes(withFigures({{bytesUsed, figure(folders) + 1}})));
    ASSERT_TRUE(endsInFolders);
    EXPECT_FALSE(endsInFolders->topLevel()) << "the listing lies past the image's stated end";
    auto endsAfterFragments = Core::SquashfsImage::open(squashBytes(withFigures({{bytesUsed, figure(fragmentTable) + 8}})));
    ASSERT_TRUE(endsAfterFragments);
    EXPECT_EQ(endsAfterFragments->read("org.sq.App.desktop", 4096), squashEntry) << "the image ends at its fragment table's end";
    auto noFragments = Core::SquashfsImage::open(squashBytes(withFigures({{fragments, 0}})));
    ASSERT_TRUE(noFragments);
    EXPECT_FALSE(noFragments->read("org.sq.App.desktop", 4096)) << "a tail in a fragment the image says it has not";
}

TEST(SquashfsImage, AnEmptyTreeListsNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mksquashfs")).isEmpty())
        GTEST_SKIP() << "mksquashfs is not installed (scripts/setup installs squashfs-tools)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid() && QDir(folder.path()).mkdir(QStringLiteral("tree")));
    const QString image = folder.filePath(QStringLiteral("empty.sqfs"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mksquashfs"), {folder.filePath(QStringLiteral("tree")), image, QStringLiteral("-quiet"),
                                                             QStringLiteral("-no-progress"), QStringLiteral("-noappend"),
                                                             QStringLiteral("-all-root")}),
              0);
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto empty = Core::SquashfsImage::open(squashBytes(file.readAll())); // its inode table right after the superblock
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->topLevel(), QList<Core::SquashfsImage::Entry>());
}

TEST(SquashfsImage, HandMadeFiguresAtTheirBoundsListAndReadAsTheySay)
{
    const auto namesOfLinks = [](int count, qsizetype perHeader) {
        HandSquash hand;
        const quint64 target = hand.linkInode("x");
        QList<HandSquash::Entry> entries;
        for (int index = 0; index < count; ++index)
            entries.append({QByteArray::number(index), target, HandSquash::link});
        return hand.image(hand.folderInode(entries, perHeader));
    };
    // Sixteen names of a length that makes the listing `size` bytes long.
    const auto listingOf = [](qsizetype size) {
        HandSquash hand;
        const quint64 target = hand.linkInode("x");
        QList<HandSquash::Entry> entries;
        const qsizetype names = size - 16 * 20;
        for (int index = 0; index < 16; ++index)
            entries.append({QByteArray(names / 16 + (index < names % 16 ? 1 : 0), char('a' + index)), target, HandSquash::link});
        return hand.image(hand.folderInode(entries, 1));
    };
    const auto inOneFolderBlock = [](qsizetype nameSize) {
        HandSquash hand;
        hand.oneFolderBlock = true;
        return hand.image(hand.folderInode({{QByteArray(nameSize, 'n'), hand.linkInode("x"), HandSquash::link}}));
    };
    const auto folderTableInode = [] {
        HandSquash hand;
        const QByteArray listing = HandSquash::listing({{"x", hand.linkInode("x"), HandSquash::link}});
        const qsizetype inodeSize = 16 + 24;
        hand.folderBytes(HandSquash::inodeBytes(HandSquash::folderExtended, 9, HandSquash::folderBody(listing.size(), 0, inodeSize))
                         + listing);
        return hand.image(hand.inodeTableSize() << 16);
    };
    const auto afterEmptyBlock = [](bool rootInIt) {
        HandSquash hand;
        const QByteArray emptyStream("\x78\x9c\x03\x00\x00\x00\x00\x01", 8); // zlib's stream of no bytes
        hand.inodePrefix = squashLittleEndian(quint64(emptyStream.size()), 2) + emptyStream;
        const quint64 root = hand.folderInode(QList<HandSquash::Entry>());
        return hand.image(rootInIt ? 0 : root);
    };
    // The top folder's inode starts the second metadata block; its reference names the first block's end.
    const auto pastFullBlock = [] {
        HandSquash hand;
        const quint64 filler = hand.linkInode(QByteArray(8192 - 24, 'f')); // exactly the first block
        hand.folderInode({{"filler", filler, HandSquash::link}});
        return hand.image(8192);
    };
    // How many entries the top folder lists; nothing when it cannot be listed.
    const struct {
        const char* what;
        QByteArray image;
        std::optional<qsizetype> listed;
    } listings[] = {
        {"names that could climb or nest are left out",
         [] {
             HandSquash hand;
             const quint64 target = hand.linkInode("x");
             return hand.image(hand.folderInode({{"kept", target, HandSquash::link}, {".", target, HandSquash::link},
                                                 {"..", target, HandSquash::link}, {"a/b", target, HandSquash::link},
                                                 {QByteArray("a\0b", 3), target, HandSquash::link}}));
         }(),
         1},
        {"256 entries under one header", namesOfLinks(256, 256), 256},
        {"257 entries under one header", namesOfLinks(257, 257), std::nullopt},
        {"a listing of exactly the cap", listingOf(Core::SquashfsImage::folderCap), 16},
        {"a listing a byte over the cap", listingOf(Core::SquashfsImage::folderCap + 1), std::nullopt},
        {"a folder table block of 8 KiB", inOneFolderBlock(8192 - 20), 1},
        {"a folder table block over 8 KiB", inOneFolderBlock(8193 - 20), std::nullopt},
        {"the top folder's inode said to lie in the folder table", folderTableInode(), std::nullopt},
        {"the top folder behind an empty metadata block", afterEmptyBlock(false), 0},
        {"an inode in an empty metadata block", afterEmptyBlock(true), std::nullopt},
        {"an inode reference at its block's very end runs on into the next", pastFullBlock(), 1},
    };
    for (const auto& c : listings) {
        auto image = Core::SquashfsImage::open(squashBytes(c.image));
        ASSERT_TRUE(image) << c.what;
        const auto top = image->topLevel();
        EXPECT_EQ(top ? std::optional<qsizetype>(top->size()) : std::nullopt, c.listed) << c.what;
    }

    // A top folder holding the one file "f" that `build` makes.
    const auto withFile = [](const std::function<quint64(HandSquash&)>& build) {
        HandSquash hand;
        const quint64 file = build(hand);
        return hand.image(hand.folderInode({{"f", file, HandSquash::file}}));
    };
    constexpr quint32 noFragment = 0xFFFFFFFF, tailed = 2 * 4096 + 10;
    const auto blocksAndTail = [&withFile](qsizetype firstBlock, quint32 tailAt, quint32 size) {
        return withFile([=](HandSquash& hand) {
            const quint64 start = hand.data(QByteArray(firstBlock, 'a'));
            hand.data(QByteArray(4096, 'b'));
            hand.fragment(hand.data(QByteArray(64, 'c')), 64 | HandSquash::stored);
            QList<quint32> words{quint32(firstBlock) | HandSquash::stored, 4096 | HandSquash::stored};
            return hand.fileInode(start, 0, tailAt, size, words.mid(0, size / 4096));
        });
    };
    const QByteArray packed = qCompress(QByteArray(100, 'z')).mid(4); // qCompress puts the length first
    const auto packedIn = [&withFile, &packed](qsizetype stored) {
        return withFile([&packed, stored](HandSquash& hand) {
            return hand.fileInode(hand.data(packed + QByteArray(stored - packed.size(), '\0')), noFragment, 0, 100, {quint32(stored)});
        });
    };
    // "f" a link to a file whose name is `length` bytes long.
    const auto linkOfLength = [](qsizetype length) {
        HandSquash hand;
        const QByteArray name(length, 'n');
        const quint64 file = hand.smallFile("far");
        const quint64 link = hand.linkInode(name);
        return hand.image(hand.folderInode({{name, file, HandSquash::file}, {"f", link, HandSquash::link}}));
    };
    const struct {
        const char* what;
        QByteArray image;
        std::optional<QByteArray> read;
    } reads[] = {
        {"a link's target as long as a target may be", linkOfLength(Core::SquashfsImage::linkTargetCap), QByteArray("far")},
        {"a link's target a byte longer", linkOfLength(Core::SquashfsImage::linkTargetCap + 1), std::nullopt},
        {"two blocks and a tail", blocksAndTail(4096, 0, tailed), QByteArray(4096, 'a') + QByteArray(4096, 'b') + QByteArray(10, 'c')},
        {"a block a byte short mid-file", blocksAndTail(4095, 0, tailed), std::nullopt},
        {"a tail that ends where its fragment does", blocksAndTail(4096, 54, 10), QByteArray(10, 'c')},
        {"a tail running past its fragment's end", blocksAndTail(4096, 60, 10), std::nullopt},
        {"a tail of nothing at its fragment's end", blocksAndTail(4096, 64, 4096), QByteArray(4096, 'a')},
        {"a block zlib packed", packedIn(packed.size()), QByteArray(100, 'z')},
        {"a packed block stored longer than a block", packedIn(4097), std::nullopt},
    };
    for (const auto& c : reads) {
        auto image = Core::SquashfsImage::open(squashBytes(c.image));
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->read("f", 1 << 20), c.read) << c.what;
    }
}
