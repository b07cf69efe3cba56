#include "Features/Uninstaller/SquashfsImage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using Features::Uninstaller::SquashfsImage;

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
            && ::link(QFile::encodeName(path("usr/lib/sparse")).constData(),
                   QFile::encodeName(path("usr/lib/sparse-again")).constData())
                == 0;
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
    bool link(const char* target, const char* name) const
    {
        return QFile::link(QString::fromLatin1(target), path(QString::fromLatin1(name)));
    }

    QTemporaryDir m_dir;
    bool m_made = false;
};

SquashfsImage::ReadAt squashBytes(const QByteArray& bytes)
{
    return [bytes](quint64 offset, qsizetype length) {
        return offset >= quint64(bytes.size()) ? QByteArray() : bytes.mid(qsizetype(offset), length);
    };
}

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
        auto image = SquashfsImage::open(squashBytes(*bytes));
        ASSERT_TRUE(image);
        const auto top = image->topLevel();
        ASSERT_TRUE(top);
        EXPECT_TRUE(top->contains(SquashfsImage::Entry{"org.sq.App.desktop", SquashfsImage::Kind::link}));
        EXPECT_TRUE(top->contains(SquashfsImage::Entry{"AppRun", SquashfsImage::Kind::file}));
        EXPECT_TRUE(top->contains(SquashfsImage::Entry{"usr", SquashfsImage::Kind::folder}));
        EXPECT_EQ(top->size(), 11);

        EXPECT_EQ(image->read("org.sq.App.desktop", 4096), squashEntry);
        EXPECT_EQ(image->read(".DirIcon", 4096), squashPicture) << "a link to a link";
        EXPECT_EQ(image->read("apps/org.sq.App.desktop", 4096), squashEntry) << "a link to a folder";
        EXPECT_EQ(image->read("usr/lib/../share/./applications//org.sq.App.desktop", 4096), squashEntry);
        EXPECT_EQ(image->read("usr/lib/big", 1 << 20), SquashTree::bigFile()) << "whole blocks and a tail";
        EXPECT_EQ(image->read("usr/lib/sparse-again", 1 << 20), SquashTree::sparseFile());
        EXPECT_EQ(image->read("usr/many/a-rather-long-file-name-for-a-long-listing-399", 16), QByteArray("m"));

        for (const char* refused : {"out", "absolute", "loop1", "usr", "missing", "AppRun/x", "../AppRun", ""})
            EXPECT_FALSE(image->read(refused, 1 << 20)) << refused;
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
        auto image = SquashfsImage::open(squashBytes(bytes->left(length)));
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
    EXPECT_FALSE(SquashfsImage::open(squashBytes(damaged(0, "hsqt"))));
    EXPECT_FALSE(SquashfsImage::open(squashBytes(damaged(20, QByteArrayView("\x03\x00", 2))))) << "lzo is not read";
    EXPECT_FALSE(SquashfsImage::open(squashBytes(damaged(12, QByteArrayView("\x00\x30\x00\x00", 4))))) << "a block size not its log";
    // Tables said to lie past the image's end.
    auto past = SquashfsImage::open(squashBytes(damaged(72, QByteArrayView("\xff\xff\xff\x00\x00\x00\x00\x00", 8))));
    EXPECT_FALSE(past && past->topLevel());
}
