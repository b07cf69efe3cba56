#include "Features/Storage/Scan/DownloadScanner.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Features::Storage;
using DownloadKind = DownloadCandidate::Kind;

namespace {

const QDateTime downloadsNow(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());

// Sets when the entry was last read and last changed, `days` before downloadsNow.
void setDaysSince(const FileTree& tree, const QString& relative, double accessedDaysAgo, double modifiedDaysAgo)
{
    auto toTimespec = [](double daysAgo) {
        const qint64 milliseconds = downloadsNow.toMSecsSinceEpoch() - qint64(daysAgo * 86'400'000.0);
        return timespec{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1'000'000};
    };
    const timespec times[2] = {toTimespec(accessedDaysAgo), toTimespec(modifiedDaysAgo)};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(tree.filePath(relative)).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

void plantFile(const FileTree& tree, const QString& name, double daysAgo, int bytes = 4096)
{
    tree.write(name, QByteArray(bytes, 'x'));
    setDaysSince(tree, name, daysAgo, daysAgo);
}

struct Picked {
    QString name;
    DownloadKind kind;
    bool operator==(const Picked&) const = default;
};

void PrintTo(const Picked& picked, std::ostream* out)
{
    *out << picked.name.toStdString() << (picked.kind == DownloadKind::installer ? " installer" : " old");
}

QList<Picked> pickedIn(const FileTree& tree, const DownloadScanner::CancellationCheck& isCancelled = {})
{
    QList<Picked> result;
    for (const DownloadCandidate& candidate : DownloadScanner::scan(tree.path(), downloadsNow, isCancelled))
        result.append({candidate.path.section(u'/', -1), candidate.kind});
    std::sort(result.begin(), result.end(), [](const Picked& left, const Picked& right) { return left.name < right.name; });
    return result;
}

} // namespace

TEST(DownloadScanner, PicksUsedInstallersAndUntouchedFilesByTheirDays)
{
    FileTree tree;
    plantFile(tree, QStringLiteral("fresh.dmg"), 2.9);
    plantFile(tree, QStringLiteral("used.dmg"), 3);
    plantFile(tree, QStringLiteral("OLD.DMG"), 120);
    plantFile(tree, QStringLiteral("image.iso"), 5);
    plantFile(tree, QStringLiteral("report.pdf"), 89);
    plantFile(tree, QStringLiteral("letter.pdf"), 90);
    plantFile(tree, QStringLiteral(".hidden.dmg"), 400);
    tree.write(QStringLiteral("opened.txt"), "text");
    setDaysSince(tree, QStringLiteral("opened.txt"), 1, 365);
    tree.write(QStringLiteral("tool.pkg/payload"), QByteArray(8192, 'p'));
    setDaysSince(tree, QStringLiteral("tool.pkg"), 200, 200);
    tree.write(QStringLiteral("newer.pkg/payload"), "p");
    setDaysSince(tree, QStringLiteral("newer.pkg"), 10, 10);

    EXPECT_EQ(pickedIn(tree), (QList<Picked>{{QStringLiteral("OLD.DMG"), DownloadKind::installer},
        {QStringLiteral("image.iso"), DownloadKind::installer}, {QStringLiteral("letter.pdf"), DownloadKind::old},
        {QStringLiteral("tool.pkg"), DownloadKind::old}, {QStringLiteral("used.dmg"), DownloadKind::installer}}));
}

TEST(DownloadScanner, MeasuresFoldersWholeAndSortsLargestFirstKeepingListingOrderForTies)
{
    FileTree tree;
    tree.write(QStringLiteral("project/a"), QByteArray(100'000, 'a'));
    tree.write(QStringLiteral("project/b"), QByteArray(100'000, 'b'));
    setDaysSince(tree, QStringLiteral("project"), 100, 100);
    plantFile(tree, QStringLiteral("one.zip"), 100, 4096);
    plantFile(tree, QStringLiteral("two.zip"), 100, 4096);
    const auto candidates = DownloadScanner::scan(tree.path(), downloadsNow, {});
    ASSERT_EQ(candidates.size(), 3);
    EXPECT_TRUE(candidates.at(0).path.endsWith(QStringLiteral("/project")));
    EXPECT_GE(candidates.at(0).bytes, 200'000);
    EXPECT_EQ(candidates.at(1).bytes, candidates.at(2).bytes);
    EXPECT_EQ(candidates.at(1).lastUsed, downloadsNow.addMSecs(-100 * 86'400'000LL));
    // Equal sizes come in listing order.
    QStringList listed;
    for (const QString& name : QDir(tree.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        listed.append(name);
    QStringList returned{candidates.at(1).path.section(u'/', -1), candidates.at(2).path.section(u'/', -1)};
    EXPECT_EQ(returned, listed);
}

TEST(DownloadScanner, CancellingGivesWhatWasGatheredAndAMissingFolderNothing)
{
    FileTree tree;
    plantFile(tree, QStringLiteral("a.iso"), 10);
    plantFile(tree, QStringLiteral("b.iso"), 10);
    EXPECT_TRUE(pickedIn(tree, [] { return true; }).isEmpty());
    int asked = 0;
    EXPECT_EQ(pickedIn(tree, [&asked] { return ++asked > 1; }).size(), 1);
    EXPECT_TRUE(DownloadScanner::scan(tree.filePath(QStringLiteral("missing")), downloadsNow, {}).isEmpty());
}
