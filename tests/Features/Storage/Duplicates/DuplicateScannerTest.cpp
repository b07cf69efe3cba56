#include "Features/Storage/Duplicates/DuplicateScanner.h"

#include "Platform/Storage/Fake/FakeCloneProbe.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QThreadPool>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Features::Storage;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

QByteArray contents(char fill, qint64 size = mebibyte)
{
    return QByteArray(size, fill);
}

// Files of the tree with their modification dates, oldest lowest.
class DuplicateTree : public testing::Test {
protected:
    void write(const QString& relative, const QByteArray& bytes, int age)
    {
        m_tree.write(relative, bytes);
        const timespec times[2] = {{1'700'000'000 - age * 100, 0}, {1'700'000'000 - age * 100, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path(relative)).constData(), times, AT_SYMLINK_NOFOLLOW);
    }

    QString path(const QString& relative) const { return m_tree.filePath(relative); }

    DuplicateScanResult scan(const std::function<bool()>& isCancelled = {}, QStringList* progress = nullptr,
                             int readers = 0)
    {
        QThreadPool pool;
        pool.setMaxThreadCount(3);
        return DuplicateScanner::scanReport(m_tree.path(), DuplicateScanner::minimumBytes, isCancelled,
                                            [progress](const QString& line) {
                                                if (progress)
                                                    progress->append(line);
                                            },
                                            {&pool, &m_clones, readers});
    }

    // Written out and dropped from the page cache, as files not read lately.
    void dropFromMemory(std::initializer_list<const char*> relatives) const
    {
        for (const char* relative : relatives) {
            const int file = ::open(QFile::encodeName(path(QString::fromLatin1(relative))).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(file, 0) << relative;
            ::fdatasync(file);
            ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
            ::close(file);
        }
    }

    static QStringList pathsOf(const DuplicateGroup& group)
    {
        QStringList paths;
        for (const DuplicateFile& file : group.files)
            paths.append(file.path);
        return paths;
    }

    FileTree m_tree;
    Platform::Fake::FakeCloneProbe m_clones;
};

} // namespace

TEST_F(DuplicateTree, GroupsEqualFilesOldestFirstAndReadsNoSmallerOnes)
{
    write(QStringLiteral("a/copy"), contents('x'), 1);
    write(QStringLiteral("b/original"), contents('x'), 2);
    write(QStringLiteral("small-1"), contents('s', mebibyte - 1), 0);
    write(QStringLiteral("small-2"), contents('s', mebibyte - 1), 0);
    QStringList progress;
    const DuplicateScanResult result = scan({}, &progress);
    ASSERT_EQ(result.groups.size(), 1);
    const DuplicateGroup& group = result.groups.first();
    EXPECT_EQ(pathsOf(group), (QStringList{path(QStringLiteral("b/original")), path(QStringLiteral("a/copy"))}));
    EXPECT_EQ(group.bytes, mebibyte);
    EXPECT_EQ(group.digest, QString::fromLatin1(QCryptographicHash::hash(contents('x'), QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(result.clonesLeftAlone, 0);
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Listing files"), QStringLiteral("Comparing 2 files"),
                            QStringLiteral("Reading 2 files in full")}));
    EXPECT_EQ(group.reclaimable(group.files.first().path), mebibyte);
    EXPECT_EQ(group.reclaimable(std::nullopt), 2 * mebibyte);
}

TEST_F(DuplicateTree, HardLinksCountOnceAndExcludedFoldersAndLinksAreNeverRead)
{
    write(QStringLiteral("one"), contents('h'), 3);
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("one"))).constData(),
                     QFile::encodeName(path(QStringLiteral("one-again"))).constData()), 0);
    for (const char* folder : {"node_modules", ".git", "Caches", "deep/DerivedData"}) {
        write(QString::fromLatin1(folder) + QStringLiteral("/x1"), contents('e'), 0);
        write(QString::fromLatin1(folder) + QStringLiteral("/x2"), contents('e'), 0);
    }
    m_tree.link(QStringLiteral("to-one"), path(QStringLiteral("one")));
    // Hard links alone make no group.
    EXPECT_TRUE(scan().groups.isEmpty());

    write(QStringLiteral("independent"), contents('h'), 1);
    const DuplicateScanResult result = scan();
    ASSERT_EQ(result.groups.size(), 1);
    EXPECT_EQ(result.groups.first().files.size(), 2);
    EXPECT_EQ(result.groups.first().files.last().path, path(QStringLiteral("independent")));
    EXPECT_TRUE(result.groups.first().files.first().path.startsWith(path(QStringLiteral("one"))));
}

TEST_F(DuplicateTree, FilesEqualInTheirFirst64KiBButNotLaterPassTheQuickFilterOnly)
{
    QByteArray later = contents('q');
    later[mebibyte - 1] = 'z';
    write(QStringLiteral("first"), contents('q'), 0);
    write(QStringLiteral("second"), later, 0);
    QStringList progress;
    EXPECT_TRUE(scan({}, &progress).groups.isEmpty());
    EXPECT_EQ(progress.last(), QStringLiteral("Reading 2 files in full"));
}

TEST_F(DuplicateTree, ClonesAreFoldedAndGroupsThatFreeNothingLeftAlone)
{
    write(QStringLiteral("a"), contents('c'), 3);
    write(QStringLiteral("b"), contents('c'), 2);
    m_clones.set(path(QStringLiteral("a")), {7, 0, true});
    m_clones.set(path(QStringLiteral("b")), {7, 0, true});
    DuplicateScanResult result = scan();
    EXPECT_TRUE(result.groups.isEmpty());
    EXPECT_EQ(result.clonesLeftAlone, 2);

    write(QStringLiteral("c"), contents('c'), 1);
    m_clones.set(path(QStringLiteral("a")), {7, 4096, false});
    result = scan();
    ASSERT_EQ(result.groups.size(), 1);
    const DuplicateGroup& group = result.groups.first();
    ASSERT_EQ(pathsOf(group), (QStringList{path(QStringLiteral("a")), path(QStringLiteral("c"))}));
    EXPECT_EQ(group.files.first().clones, 1);
    EXPECT_EQ(group.files.first().privateBytes, 4096);
    EXPECT_FALSE(group.files.last().privateBytes);
    EXPECT_EQ(result.clonesLeftAlone, 1);
    EXPECT_EQ(group.reclaimable(std::nullopt), 4096 + mebibyte);
}

TEST_F(DuplicateTree, GroupsComeLargestReclaimableFirst)
{
    write(QStringLiteral("small-a"), contents('1'), 0);
    write(QStringLiteral("small-b"), contents('1'), 0);
    write(QStringLiteral("large-a"), contents('2', 3 * mebibyte), 0);
    write(QStringLiteral("large-b"), contents('2', 3 * mebibyte), 0);
    const DuplicateScanResult result = scan();
    ASSERT_EQ(result.groups.size(), 2);
    EXPECT_EQ(result.groups.first().bytes, 3 * mebibyte);
}

TEST_F(DuplicateTree, ACancelAtAnyCheckGivesTheEmptyResult)
{
    write(QStringLiteral("a"), contents('k'), 0);
    write(QStringLiteral("b"), contents('k'), 0);
    ASSERT_EQ(scan().groups.size(), 1);
    for (int cancelFrom = 1; cancelFrom <= 4; ++cancelFrom) {
        std::atomic<int> checks = 0;
        const DuplicateScanResult result = scan([&] { return ++checks >= cancelFrom; });
        EXPECT_EQ(result, DuplicateScanResult{}) << cancelFrom;
    }
}

TEST_F(DuplicateTree, IdenticalMeansReadToTheEndWithEqualBytesAndNotTheSameFile)
{
    write(QStringLiteral("f"), "same bytes", 0);
    write(QStringLiteral("g"), "same bytes", 0);
    write(QStringLiteral("longer"), "same bytes and more", 0);
    write(QStringLiteral("sub/x"), "", 0);
    const struct {
        QString first;
        QString second;
        bool identical;
    } cases[] = {
        {path(QStringLiteral("f")), path(QStringLiteral("g")), true},
        {path(QStringLiteral("f")), path(QStringLiteral("f")), false},
        {path(QStringLiteral("f")), path(QStringLiteral("sub/../f")), false},
        {path(QStringLiteral("f")), path(QStringLiteral("longer")), false},
        {path(QStringLiteral("f")), path(QStringLiteral("missing")), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(DuplicateScanner::isIdentical(row.first, row.second), row.identical) << row.second.toStdString();
}

// Files of one size and first block that part at different places, read side
// by side: each set of copies is one group with its own contents' digest.
TEST_F(DuplicateTree, FilesOfOneSizePartIntoTheirSetsOfCopiesWhereverTheyDiffer)
{
    const auto differingAt = [](qint64 offset, char mark) {
        QByteArray bytes = contents('s', 3 * mebibyte);
        bytes[offset] = mark;
        return bytes;
    };
    const QByteArray early = differingAt(200'000, 'e');
    const QByteArray late = differingAt(3 * mebibyte - 1, 'l');
    write(QStringLiteral("a/early"), early, 3);
    write(QStringLiteral("b/early"), early, 2);
    write(QStringLiteral("a/late"), late, 5);
    write(QStringLiteral("b/late"), late, 4);
    write(QStringLiteral("c/late"), late, 1);
    write(QStringLiteral("plain"), contents('s', 3 * mebibyte), 0);
    write(QStringLiteral("b/plain"), contents('s', 3 * mebibyte), 1);
    write(QStringLiteral("alone"), differingAt(2 * mebibyte, 'x'), 0);
    const auto digestOf = [](const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    };
    // Any number of readers, and with one reader files no longer in memory,
    // so that reads take the disk's turn.
    for (const int readers : {0, 1, 2}) {
        SCOPED_TRACE(readers);
        if (readers == 1)
            dropFromMemory({"a/early", "b/early", "a/late", "b/late", "c/late", "plain", "b/plain", "alone"});
        const DuplicateScanResult result = scan({}, nullptr, readers);
        ASSERT_EQ(result.groups.size(), 3);
        EXPECT_EQ(pathsOf(result.groups.at(0)), (QStringList{path("a/late"), path("b/late"), path("c/late")}));
        EXPECT_EQ(result.groups.at(0).digest, digestOf(late));
        // Both sets that part from each other early go on to the end, each with
        // the digest of its own bytes; they free as much, so either comes first.
        QHash<QString, QStringList> byDigest;
        for (const DuplicateGroup& group : result.groups.mid(1))
            byDigest.insert(group.digest, pathsOf(group));
        EXPECT_EQ(byDigest.value(digestOf(early)), (QStringList{path("a/early"), path("b/early")}));
        EXPECT_EQ(byDigest.value(digestOf(contents('s', 3 * mebibyte))), (QStringList{path("b/plain"), path("plain")}));
    }
}
