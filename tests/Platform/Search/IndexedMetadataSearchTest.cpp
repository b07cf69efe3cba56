#include "Platform/Search/IndexedMetadataSearch.h"

#include "Platform/Search/PrivateLocateDatabase.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <numeric>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libtracker-sparql/tracker-sparql.h>
#pragma pop_macro("signals")

using Platform::MetadataItem;
using Platform::MetadataQuery;
using Platform::MetadataTagUse;
using Platform::Linux::IndexedMetadataSearch;

namespace {

struct IndexedFound {
    QList<MetadataItem> items;
    QList<MetadataTagUse> tags;
    Base::Result<void> outcome;
};

IndexedFound runIndexed(IndexedMetadataSearch& search, const MetadataQuery& query)
{
    IndexedFound found;
    Platform::MetadataSearch::Sink sink;
    sink.items = [&](QList<MetadataItem> batch) { found.items += batch; };
    sink.tags = [&](QList<MetadataTagUse> tags) { found.tags += tags; };
    sink.stopped = [] { return false; };
    found.outcome = search.run(query, sink);
    return found;
}

QSet<QString> foundNames(const QList<MetadataItem>& items)
{
    QSet<QString> names;
    for (const MetadataItem& item : items)
        names.insert(item.path.section(QLatin1Char('/'), -1));
    return names;
}

const QByteArray recentlyUsedXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file://PATH" added="2025-03-01T08:00:00.123456Z" modified="2025-03-02T09:00:00Z" visited="2025-03-01T08:00:00Z">
    <info><metadata owner="http://freedesktop.org">
      <bookmark:applications>
        <bookmark:application name="Viewer" exec="&apos;viewer %u&apos;" modified="2025-03-04T10:30:00Z" count="2"/>
      </bookmark:applications>
    </metadata></info>
  </bookmark>
</xbel>
)";

// A folder of files indexed by a private plocate database.
class LocateIndex : public testing::Test {
protected:
    FileTree tree;
    FileTree store;
    IndexedMetadataSearch::Locations locations;

    void SetUp() override
    {
        tree.write("files/Docs/Report.pdf", "%PDF-1.4 twelve");
        tree.write("files/Docs/report-final.txt", "text");
        tree.write("files/.hidden/report.x", "");
        tree.write("files/Apps/report.desktop", "[Desktop Entry]\n");
        tree.write("files/weird[1]report.txt", "");
        tree.write("files/report folder/inside.txt", "");
        tree.write("files/other.txt", "");
        tree.write("files/gone-report.txt", "");
        const QString failure = buildLocateDatabase(tree.filePath("files"), store.filePath("files.db"));
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        QFile::remove(tree.filePath("files/gone-report.txt"));
        QByteArray xbel = recentlyUsedXml;
        xbel.replace("PATH", QUrl::fromLocalFile(tree.filePath("files/Docs/Report.pdf")).path(QUrl::FullyEncoded).toUtf8());
        store.write("recently-used.xbel", xbel);
        locations.database = store.filePath("files.db");
        locations.recentlyUsed = store.filePath("recently-used.xbel");
    }

    MetadataQuery nameQuery(const QString& text)
    {
        MetadataQuery query;
        query.text = text;
        query.scope = tree.filePath("files");
        query.wantsDetails = true;
        query.wantsLastUse = true;
        return query;
    }
};

} // namespace

TEST_F(LocateIndex, FindsNamesHoldingTheTermInAnyCaseAndDescribesThem)
{
    IndexedMetadataSearch search(locations);
    const IndexedFound found = runIndexed(search, nameQuery(QStringLiteral("REPORT")));
    ASSERT_TRUE(found.outcome.ok()) << found.outcome.error().toStdString();
    // The removed file is left out although the index still names it.
    EXPECT_EQ(foundNames(found.items), (QSet<QString>{"Report.pdf", "report-final.txt", "report.x", "report.desktop",
                                                      "weird[1]report.txt", "report folder"}));
    for (const MetadataItem& item : found.items) {
        if (item.path.endsWith(QLatin1String("Report.pdf"))) {
            EXPECT_EQ(item.bytes, 15);
            EXPECT_TRUE(item.contentTypes.contains(QLatin1String("com.adobe.pdf")));
            EXPECT_EQ(item.lastUsed, QDateTime(QDate(2025, 3, 4), QTime(10, 30), Qt::UTC));
        } else if (item.path.endsWith(QLatin1String("report folder"))) {
            EXPECT_FALSE(item.bytes.has_value());
            EXPECT_TRUE(item.contentTypes.contains(QLatin1String("public.folder")));
        }
        EXPECT_TRUE(item.modified.has_value());
        EXPECT_TRUE(item.lastUsed.has_value()); // the access time when the list does not name it
    }
}

TEST_F(LocateIndex, TermsAreTextNeverPatterns)
{
    IndexedMetadataSearch search(locations);
    EXPECT_EQ(foundNames(runIndexed(search, nameQuery(QStringLiteral("d[1]r"))).items),
              QSet<QString>{"weird[1]report.txt"});
    EXPECT_TRUE(runIndexed(search, nameQuery(QStringLiteral("-r"))).items.isEmpty());
    EXPECT_TRUE(runIndexed(search, nameQuery(QStringLiteral("[a-z]"))).items.isEmpty());
}

TEST_F(LocateIndex, KeepsToTheScopeAndCanLeaveApplicationsOut)
{
    IndexedMetadataSearch search(locations);
    MetadataQuery query = nameQuery(QStringLiteral("report"));
    query.scope = tree.filePath("files/Docs");
    EXPECT_EQ(foundNames(runIndexed(search, query).items), (QSet<QString>{"Report.pdf", "report-final.txt"}));
    query.scope = tree.filePath("files/Doc"); // a sibling's prefix is not inside it
    EXPECT_TRUE(runIndexed(search, query).items.isEmpty());
    query.scope = tree.filePath("files");
    query.excludesApplications = true;
    EXPECT_FALSE(foundNames(runIndexed(search, query).items).contains(QStringLiteral("report.desktop")));
}

TEST_F(LocateIndex, AMissingDatabaseOrProgramIsOneSentence)
{
    IndexedMetadataSearch::Locations noDatabase = locations;
    noDatabase.database = store.filePath("none.db");
    IndexedMetadataSearch withoutDatabase(noDatabase);
    const IndexedFound found = runIndexed(withoutDatabase, nameQuery(QStringLiteral("report")));
    EXPECT_EQ(found.outcome.error(), QStringLiteral("There is no index of file names yet: plocate's database is made "
                                                    "by the system's daily update. To make it now, run \u201Csudo\u00A0"
                                                    "updatedb\u201D in a terminal."));
    EXPECT_TRUE(found.items.isEmpty());

    IndexedMetadataSearch::Locations noProgram = locations;
    noProgram.plocate = store.filePath("plocate");
    IndexedMetadataSearch withoutProgram(noProgram);
    EXPECT_EQ(runIndexed(withoutProgram, nameQuery(QStringLiteral("report"))).outcome.error(),
              QStringLiteral("Searching file names needs plocate, which is not installed. Install the plocate "
                             "package, then search again."));
}

TEST_F(LocateIndex, StopsWhenTheSinkSaysSo)
{
    IndexedMetadataSearch search(locations);
    int batches = 0;
    Platform::MetadataSearch::Sink sink;
    sink.items = [&](QList<MetadataItem>) { ++batches; };
    sink.tags = [](QList<MetadataTagUse>) {};
    sink.stopped = [] { return true; };
    EXPECT_TRUE(search.run(nameQuery(QStringLiteral("report")), sink).ok());
    EXPECT_EQ(batches, 0);
}

// plocate's blocks pile up in the pipe while the reading thread waits for a
// core; the first batch must not wait until a whole pile is described.
TEST_F(LocateIndex, TheFirstBatchIsSmallHoweverMuchArrivesAtOnce)
{
    const QString report = tree.filePath("files/Docs/Report.pdf");
    QByteArray listed;
    for (int copy = 0; copy < 1000; ++copy)
        listed += QFile::encodeName(report) + '\0';
    store.write("listed", listed);
    // One write of every name, read in one chunk.
    store.write("plocate", "#!/bin/sh\nexec cat '" + QFile::encodeName(store.filePath("listed")) + "'\n");
    QFile::setPermissions(store.filePath("plocate"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IndexedMetadataSearch::Locations piled = locations;
    piled.plocate = store.filePath("plocate");
    IndexedMetadataSearch search(piled);
    QList<qsizetype> batches;
    Platform::MetadataSearch::Sink sink;
    sink.items = [&](QList<MetadataItem> batch) { batches.append(batch.size()); };
    sink.tags = [](QList<MetadataTagUse>) {};
    sink.stopped = [] { return false; };
    ASSERT_TRUE(search.run(nameQuery(QStringLiteral("report")), sink).ok());
    ASSERT_FALSE(batches.isEmpty());
    EXPECT_LE(batches.first(), 64);
    EXPECT_EQ(std::accumulate(batches.begin(), batches.end(), qsizetype(0)), 1000);
}

namespace {

// A private Tracker store with a few files, their words and tags.
class TrackerStore : public testing::Test {
protected:
    FileTree tree;
    FileTree storeFolder;

    void SetUp() override
    {
        tree.write("home/budget.txt", "");
        tree.write("home/notes.txt", "");
        tree.write("home/photo.jpg", "");
        tree.write("outside/budget-copy.txt", "");
        const QString failure = fill();
        if (!failure.isEmpty())
            GTEST_SKIP() << "no private Tracker store: " << failure.toStdString();
    }

    QByteArray url(const char* relative) { return QUrl::fromLocalFile(tree.filePath(relative)).toEncoded(); }

    QString fill()
    {
        GError* error = nullptr;
        GFile* location = g_file_new_for_path(QFile::encodeName(storeFolder.filePath("store")).constData());
        GFile* ontology = tracker_sparql_get_ontology_nepomuk();
        TrackerSparqlConnection* connection =
            tracker_sparql_connection_new(TRACKER_SPARQL_CONNECTION_FLAGS_NONE, location, ontology, nullptr, &error);
        g_object_unref(ontology);
        g_object_unref(location);
        if (!connection) {
            const QString reason = QString::fromUtf8(error->message);
            g_clear_error(&error);
            return reason;
        }
        const QByteArray update = "INSERT DATA { "
            "<" + url("home/budget.txt") + "> a nfo:FileDataObject ; nie:url \"" + url("home/budget.txt") + "\" ; nao:hasTag <urn:tag:work> . "
            "<urn:doc:budget> a nfo:Document ; nie:isStoredAs <" + url("home/budget.txt") + "> ; nie:plainTextContent \"The quarterly budget figures\" . "
            "<" + url("home/notes.txt") + "> a nfo:FileDataObject ; nie:url \"" + url("home/notes.txt") + "\" ; nao:hasTag <urn:tag:home> . "
            "<urn:doc:notes> a nfo:Document ; nie:isStoredAs <" + url("home/notes.txt") + "> ; nie:plainTextContent \"Budget meeting moved\" . "
            "<" + url("home/photo.jpg") + "> a nfo:FileDataObject ; nie:url \"" + url("home/photo.jpg") + "\" ; nao:hasTag <urn:tag:home> . "
            "<" + url("outside/budget-copy.txt") + "> a nfo:FileDataObject ; nie:url \"" + url("outside/budget-copy.txt") + "\" ; nao:hasTag <urn:tag:work> . "
            "<urn:doc:copy> a nfo:Document ; nie:isStoredAs <" + url("outside/budget-copy.txt") + "> ; nie:plainTextContent \"quarterly budget\" . "
            "<urn:tag:work> a nao:Tag ; nao:prefLabel \"Work\" . <urn:tag:home> a nao:Tag ; nao:prefLabel \"Home\" . }";
        tracker_sparql_connection_update(connection, update.constData(), nullptr, &error);
        QString reason;
        if (error) {
            reason = QString::fromUtf8(error->message);
            g_clear_error(&error);
        }
        tracker_sparql_connection_close(connection);
        g_object_unref(connection);
        return reason;
    }

    MetadataQuery homeQuery(MetadataQuery::Kind kind)
    {
        MetadataQuery query;
        query.kind = kind;
        query.scope = tree.filePath("home");
        query.wantsLastUse = kind != MetadataQuery::Kind::tags;
        return query;
    }

    IndexedMetadataSearch search()
    {
        IndexedMetadataSearch::Locations locations;
        locations.trackerStore = storeFolder.filePath("store");
        locations.recentlyUsed = storeFolder.filePath("none.xbel");
        return IndexedMetadataSearch(locations);
    }
};

} // namespace

TEST_F(TrackerStore, FindsFilesHoldingEveryWordAsTheStartOfAWord)
{
    IndexedMetadataSearch index = search();
    MetadataQuery query = homeQuery(MetadataQuery::Kind::contents);
    query.words = {"quarter", "budg"};
    IndexedFound found = runIndexed(index, query);
    ASSERT_TRUE(found.outcome.ok()) << found.outcome.error().toStdString();
    EXPECT_EQ(foundNames(found.items), QSet<QString>{"budget.txt"});

    query.words = {"budget"};
    EXPECT_EQ(foundNames(runIndexed(index, query).items), (QSet<QString>{"budget.txt", "notes.txt"}));
    query.words = {"udget"};
    EXPECT_TRUE(runIndexed(index, query).items.isEmpty());
    // Query syntax in a word is only more words.
    query.words = {"budget\") } DROP", "OR", "figures*"};
    found = runIndexed(index, query);
    EXPECT_TRUE(found.outcome.ok()) << found.outcome.error().toStdString();
    EXPECT_TRUE(found.items.isEmpty());
}

TEST_F(TrackerStore, FindsTaggedFilesAndCountsTagsInTheScope)
{
    IndexedMetadataSearch index = search();
    MetadataQuery tagged = homeQuery(MetadataQuery::Kind::tagged);
    tagged.text = QStringLiteral("wO");
    EXPECT_EQ(foundNames(runIndexed(index, tagged).items), QSet<QString>{"budget.txt"});

    const IndexedFound tags = runIndexed(index, homeQuery(MetadataQuery::Kind::tags));
    ASSERT_TRUE(tags.outcome.ok()) << tags.outcome.error().toStdString();
    QList<MetadataTagUse> uses = tags.tags;
    std::sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(uses, (QList<MetadataTagUse>{{"Home", 2}, {"Work", 1}}));
}
