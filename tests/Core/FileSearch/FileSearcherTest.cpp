#include "Core/FileSearch/FileSearcher.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Core::FileSearcher;
using Core::FoundFile;
using Core::FoundFileKind;
using Core::FoundFileSort;

namespace {

const QString finderHome = QStringLiteral("/home/ann");

FoundFile foundFile(const QString& path, std::optional<qint64> bytes = std::nullopt, int score = 4,
                    QStringList types = {})
{
    FoundFile file;
    file.url = QUrl::fromLocalFile(path);
    file.bytes = bytes;
    file.score = score;
    file.contentTypes = std::move(types);
    return file;
}

QStringList foundPaths(const QList<FoundFile>& files)
{
    QStringList paths;
    for (const FoundFile& file : files)
        paths.append(file.url.path());
    return paths;
}

class FileSearcherRun : public testing::Test {
protected:
    Platform::Fake::FakeMetadataSearch index;
    ManualGatheringClock clock;
    FileSearcher finder{index, clock, finderHome};
    QList<FileSearcher::Result> deliveries;

    void find(const QString& text, bool includeHidden = false)
    {
        finder.search(text, FileSearcher::Scope::home, includeHidden,
                      [this](const FileSearcher::Result& result) { deliveries.append(result); });
    }
};

} // namespace

TEST(FileSearcherRules, ScoresHowWellTheNameMatches)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"Report.pdf", "report", 0},     {"report-2024.txt", "report", 1}, {"report-final.txt", "final", 2},
        {"report.txt", "port", 3},       {"notes.txt", "report", 4},       {"Résumé.pdf", "resume", 0},
        {"old résumé.pdf", "resume", 2}, {"report.txt", "", 4},
    };
    for (const auto& [name, term, score] : cases)
        EXPECT_EQ(FileSearcher::score(QString::fromUtf8(name), QString::fromUtf8(term)), score) << name << " / " << term;
}

TEST(FileSearcherRules, KindsFollowTheContentTypes)
{
    const QStringList source{"text/x-csrc", "public.text", "public.source-code"};
    const QStringList audio{"audio/mpeg", "public.audio", "public.audiovisual-content"};
    EXPECT_TRUE(matches(FoundFileKind::code, source));
    EXPECT_FALSE(matches(FoundFileKind::documents, source));
    EXPECT_FALSE(matches(FoundFileKind::videos, audio));
    EXPECT_TRUE(matches(FoundFileKind::videos, QStringList{"public.movie"}));
    EXPECT_TRUE(matches(FoundFileKind::documents, QStringList{"com.adobe.pdf"}));
    EXPECT_EQ(rawValue(FoundFileKind::archives), QStringLiteral("archives"));
    EXPECT_EQ(Core::allFoundFileKinds().size(), 7);
}

TEST(FileSearcherRules, KindBitsAgreeWithEachKindsAnswer)
{
    // Types of equal length that differ, names inside longer ones, and types
    // no kind reads.
    const QList<QStringList> typeLists{
        {},
        {"public.image"},
        {"public.audio", "public.audiovisual-content"},
        {"video/mp4", "public.movie", "public.audiovisual-content"},
        {"public.text", "public.source-code"},
        {"public.texts", "public.tex", "xpublic.text"},
        {"inode/directory", "public.folder", "public.directory", "public.item"},
        {"application/pdf", "com.adobe.pdf", "public.data", "public.item"},
        {"public.spreadsheet", "public.presentation", "public.composite-content"},
        {"public.archive", "public.image", "public.source-code"},
    };
    for (const QStringList& types : typeLists) {
        unsigned expected = 0;
        for (FoundFileKind kind : Core::allFoundFileKinds())
            expected |= matches(kind, types) ? 1u << unsigned(kind) : 0u;
        EXPECT_EQ(Core::kindBits(types), expected) << types.join(u' ').toStdString();
    }
    EXPECT_EQ(Core::kindBits({"public.image"}), (1u << unsigned(FoundFileKind::all)) | (1u << unsigned(FoundFileKind::images)));
}

TEST(FileSearcherRules, TheFirstFewInBestMatchOrderAreTheFrontOfTheWholeOrder)
{
    // Many files share each score, so that a cut falls inside a score; the
    // last set has a score outside the usual range.
    for (const int oddScore : {3, 9, -1}) {
        QList<FoundFile> files;
        for (int index = 0; index < 60; ++index) {
            FoundFile file = foundFile(QStringLiteral("/f/%1").arg(index), index, index % 5 == 4 ? oddScore : index % 4);
            file.modified = QDateTime::fromMSecsSinceEpoch(qint64(index % 7) * 1000);
            files.append(file);
        }
        const QStringList whole = foundPaths(FileSearcher::sorted(files, FoundFileSort::bestMatch));
        for (const qsizetype limit : {0, 1, 11, 12, 25, 59, 60, 80})
            EXPECT_EQ(foundPaths(FileSearcher::firstSorted(files, FoundFileSort::bestMatch, limit)), whole.first(std::min<qsizetype>(limit, whole.size())))
                << oddScore << " " << limit;
    }
}

TEST(FileSearcherRules, SortsWithThePathAsTheLastTieBreak)
{
    const QStringList folder{"public.folder"};
    const QList<FoundFile> files{foundFile("/b/folder", std::nullopt, 2, folder), foundFile("/a/small", 10, 1),
                                 foundFile("/c/big", 500, 1), foundFile("/a/same", 10, 0)};
    EXPECT_EQ(foundPaths(FileSearcher::sorted(files, FoundFileSort::size)),
              (QStringList{"/c/big", "/a/same", "/a/small", "/b/folder"}));
    EXPECT_EQ(foundPaths(FileSearcher::sorted(files, FoundFileSort::bestMatch)),
              (QStringList{"/a/same", "/a/small", "/c/big", "/b/folder"}));
    const QList<FoundFile> numbered{foundFile("/x/file10"), foundFile("/x/File9"), foundFile("/x/file1")};
    EXPECT_EQ(foundPaths(FileSearcher::sorted(numbered, FoundFileSort::name)),
              (QStringList{"/x/file1", "/x/File9", "/x/file10"}));
}

TEST(FileSearcherRules, BreadcrumbsAndBadges)
{
    EXPECT_EQ(FileSearcher::breadcrumb(QUrl::fromLocalFile("/home/ann/a.txt"), finderHome), QStringList{"~"});
    EXPECT_EQ(FileSearcher::breadcrumb(QUrl::fromLocalFile("/home/ann/1/2/3/4/a.txt"), finderHome),
              (QStringList{"~", "\u2026", "3", "4"}));
    EXPECT_EQ(FileSearcher::breadcrumb(QUrl::fromLocalFile("/a.txt"), finderHome), QStringList{"/"});
    EXPECT_EQ(FileSearcher::breadcrumb(QUrl::fromLocalFile("/srv/data/a.txt"), finderHome), (QStringList{"srv", "data"}));

    EXPECT_EQ(FileSearcher::badge(foundFile("/x/Tool.app")), QStringLiteral("APP"));
    EXPECT_EQ(FileSearcher::badge(foundFile("/x/archive.tar.gz")), QStringLiteral("GZ"));
    EXPECT_EQ(FileSearcher::badge(foundFile("/x/README")), QStringLiteral("File"));
    EXPECT_EQ(FileSearcher::badge(foundFile("/x/docs", std::nullopt, 4, {"public.folder"})), QStringLiteral("Folder"));
    EXPECT_EQ(FileSearcher::badge(foundFile("/x/a.toolongext", std::nullopt, 4, {"com.apple.package"})),
              QStringLiteral("Package"));
}

TEST_F(FileSearcherRun, AShortTermEndsAtOnceWithOneEmptyFinalResult)
{
    find(QStringLiteral("a*"));
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_TRUE(deliveries.first().isFinal);
    EXPECT_TRUE(deliveries.first().files.isEmpty());
    EXPECT_EQ(deliveries.first().elapsed, 0);
    EXPECT_TRUE(index.queries().isEmpty());
}

TEST_F(FileSearcherRun, ConvertsResultsOnceAndLeavesHiddenOnesOutUnlessAsked)
{
    Platform::MetadataItem folder;
    folder.path = finderHome + QStringLiteral("/Reports");
    folder.bytes = 4096;
    folder.contentTypes = {"inode/directory", "public.folder"};
    Platform::MetadataItem hidden;
    hidden.path = finderHome + QStringLiteral("/.cache/report.bin");
    Platform::MetadataItem pdf;
    pdf.path = finderHome + QStringLiteral("/report.pdf");
    pdf.bytes = 1200;
    index.setBatches({{folder, hidden}, {pdf}});
    find(QStringLiteral("*.pdf report"));
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty() && deliveries.last().isFinal; }));
    EXPECT_EQ(index.queries().first().text, QStringLiteral(".pdf report"));
    const QList<FoundFile> files = deliveries.last().files;
    ASSERT_EQ(foundPaths(files), (QStringList{"/home/ann/Reports", "/home/ann/report.pdf"}));
    EXPECT_FALSE(files.first().bytes.has_value());
    EXPECT_EQ(files.last().bytes, 1200);

    deliveries.clear();
    find(QStringLiteral("report"), true);
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty() && deliveries.last().isFinal; }));
    EXPECT_EQ(deliveries.last().files.size(), 3);
}

TEST_F(FileSearcherRun, GatheringEndsAfterEightSecondsWithWhatItHas)
{
    Platform::MetadataItem pdf;
    pdf.path = finderHome + QStringLiteral("/report.pdf");
    index.setBatches({{pdf}});
    index.setStaysOpen(true);
    find(QStringLiteral("report"));
    ASSERT_TRUE(eventually([&] { return deliveries.size() == 1; }));
    EXPECT_FALSE(deliveries.first().isFinal);
    clock.advance(FileSearcher::deadline - 0.01);
    EXPECT_EQ(deliveries.size(), 1);
    clock.advance(0.02);
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_TRUE(deliveries.last().isFinal);
    EXPECT_EQ(deliveries.last().files.size(), 1);
    EXPECT_NEAR(deliveries.last().elapsed, FileSearcher::deadline, 1e-6);
    EXPECT_TRUE(eventually([&] { return index.stoppedRuns() == 1; }));
}

TEST_F(FileSearcherRun, AnUnsearchableIndexEndsEmptyWithItsReason)
{
    index.setUnavailable(QStringLiteral("Searching file names needs plocate, which is not installed."));
    find(QStringLiteral("report"));
    ASSERT_TRUE(eventually([&] { return !deliveries.isEmpty(); }));
    EXPECT_TRUE(deliveries.last().isFinal);
    EXPECT_TRUE(deliveries.last().files.isEmpty());
    EXPECT_EQ(deliveries.last().problem, QStringLiteral("Searching file names needs plocate, which is not installed."));
}
