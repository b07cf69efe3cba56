// The bookmark readers beside the tools a person would reach for, each read
// run in turns with its tool (warm page cache), one MEASURE line each:
// - Chromium, 20,000 bookmarks: ours reads the file, parses its JSON, walks
//   the folders and parses every address as a URL into the list it returns;
//   jq, a process whose start counts, parses the same file and walks it to
//   every bookmark's name and address, printing only how many there are.
// - Firefox, 20,000 bookmarks: ours first copies the database (and its log)
//   into a private folder, since reading a database the running browser
//   writes is unsafe, then runs the SELECT on the copy and parses every
//   address as a URL into the list; the sqlite3 shell runs the same SELECT
//   read-only on the original and prints the rows as text. Ours does more
//   than the shell does: the line reports the figures and sets no goal.
// Besides these, each read and each tool alone, and a refresh of the index
// when nothing changed.
#include "Features/Palette/Sources/BookmarkFile.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/ChromiumBookmarks.h"
#include "Features/Palette/Sources/FirefoxBookmarks.h"
#include "Support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int benchBookmarkCount = 20000;

const char* const jqBookmarkWalk = "[.roots[] | recurse(.children[]?) | select(.type? == \"url\") | [.name, .url]] | length";

const char* const firefoxSelect = "SELECT b.title, p.url, parent.title\n"
                                  "FROM moz_bookmarks b\n"
                                  "JOIN moz_places p ON p.id = b.fk\n"
                                  "LEFT JOIN moz_bookmarks parent ON parent.id = b.parent\n"
                                  "WHERE b.type = 1\n"
                                  "ORDER BY b.parent, b.position";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// 20,000 bookmarks in 200 folders of 100, as a browser writes them.
QByteArray chromiumFile()
{
    QByteArray folders;
    for (int folder = 0; folder < benchBookmarkCount / 100; ++folder) {
        QByteArray children;
        for (int item = 0; item < 100; ++item) {
            const int id = folder * 100 + item;
            children += (item ? ",\n" : "") + QByteArray(R"({"date_added":"13345678901234567","guid":"00000000-0000-4000-8000-)")
                        + QByteArray::number(id).rightJustified(12, '0') + R"(","id":")" + QByteArray::number(id)
                        + R"(","name":"Bookmark )" + QByteArray::number(id) + R"(","type":"url","url":"https://site)"
                        + QByteArray::number(id) + R"(.example/page?q=1"})";
        }
        folders += (folder ? ",\n" : "") + QByteArray(R"({"children":[)") + children + R"(],"id":"f)"
                   + QByteArray::number(folder) + R"(","name":"Folder )" + QByteArray::number(folder) + R"(","type":"folder"})";
    }
    return R"({"checksum":"0","roots":{"bookmark_bar":{"children":[)" + folders
           + R"(],"id":"1","name":"Bookmarks bar","type":"folder"},"other":{"children":[],"id":"2","name":"Other bookmarks","type":"folder"},"synced":{"children":[],"id":"3","name":"Mobile bookmarks","type":"folder"}},"version":1})";
}

void runTool(const char* tool, const QList<QByteArray>& arguments)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(tool)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execvp(tool, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", tool);
}

// A home folder with a Chrome profile and a Firefox profile of 20,000 bookmarks each.
struct BenchHome {
    QTemporaryDir folder;
    QString chromeBookmarks;
    QString places;

    BenchHome()
    {
        chromeBookmarks = folder.filePath(QStringLiteral(".config/google-chrome/Default/Bookmarks"));
        writeFile(chromeBookmarks, chromiumFile());
        writeFile(folder.filePath(QStringLiteral(".mozilla/firefox/profiles.ini")), "[Profile0]\nPath=Profiles/bench\n");
        places = folder.filePath(QStringLiteral(".mozilla/firefox/Profiles/bench/places.sqlite"));
        QDir().mkpath(QFileInfo(places).path());
        QByteArray script = "PRAGMA journal_mode=WAL;\n"
                            "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);\n"
                            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, "
                            "parent INTEGER, position INTEGER, title LONGVARCHAR);\n"
                            "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'root'),(2,2,NULL,1,0,'menu'),(3,2,NULL,1,1,'toolbar');\n"
                            "BEGIN;\n";
        for (int id = 0; id < benchBookmarkCount; ++id) {
            const QByteArray number = QByteArray::number(id);
            const QByteArray folderId = QByteArray::number(100 + id / 100);
            if (id % 100 == 0)
                script += "INSERT INTO moz_bookmarks VALUES (" + folderId + ",2,NULL,3," + QByteArray::number(id / 100)
                          + ",'Folder " + QByteArray::number(id / 100) + "');\n";
            script += "INSERT INTO moz_places VALUES (" + number + ",'https://site" + number + ".example/page?q=1');\n"
                      "INSERT INTO moz_bookmarks VALUES (" + QByteArray::number(1000 + id) + ",1," + number + "," + folderId
                      + "," + QByteArray::number(id % 100) + ",'Bookmark " + number + "');\n";
        }
        script += "COMMIT;\n";
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {places});
        sqlite.write(script);
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0)
            qFatal("sqlite3 could not build the places database");
    }
};

BenchHome& benchHome()
{
    static BenchHome home;
    return home;
}

void ChromiumParse20000(benchmark::State& state)
{
    const QString path = benchHome().chromeBookmarks;
    for (auto _ : state) {
        auto bytes = Features::Palette::BookmarkFile::load(path);
        auto parsed = Features::Palette::ChromiumBookmarks::parse(std::get<QByteArray>(bytes), Core::BookmarkBrowser::chrome);
        if (!parsed || parsed->size() != benchBookmarkCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(parsed);
    }
}

// jq reads the same file and walks it to every bookmark's name and address.
void JqWalk20000(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(benchHome().chromeBookmarks);
    for (auto _ : state)
        runTool("jq", {"-c", jqBookmarkWalk, path});
}

void FirefoxRead20000(benchmark::State& state)
{
    const QString places = benchHome().places;
    const QString temporary = benchHome().folder.filePath(QStringLiteral("tmp"));
    for (auto _ : state) {
        auto read = Features::Palette::FirefoxBookmarks::read(places, temporary);
        if (!std::holds_alternative<QList<Features::Palette::Bookmark>>(read)
            || std::get<QList<Features::Palette::Bookmark>>(read).size() != benchBookmarkCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(read);
    }
}

void Sqlite3Select20000(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(benchHome().places);
    for (auto _ : state)
        runTool("sqlite3", {"-readonly", path, firefoxSelect});
}

// Every browser asked for, nothing changed since the last read: only the
// files' times are looked at, then the answer comes back to the event loop.
void UnchangedRefresh(benchmark::State& state)
{
    Features::Palette::BookmarkIndex index(benchHome().folder.path(), benchHome().folder.filePath(QStringLiteral("tmp")));
    const QList<Core::BookmarkBrowser> browsers = Core::allCases<Core::BookmarkBrowser>();
    const QSet<Core::BookmarkBrowser> all(browsers.cbegin(), browsers.cend());
    const auto refreshOnce = [&] {
        bool done = false;
        index.refresh(all, [&](const QList<Features::Palette::Bookmark>&) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    refreshOnce();
    for (auto _ : state)
        refreshOnce();
}

void ChromiumBesideJq(benchmark::State& state)
{
    const QString path = benchHome().chromeBookmarks;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            auto bytes = Features::Palette::BookmarkFile::load(path);
            benchmark::DoNotOptimize(
                Features::Palette::ChromiumBookmarks::parse(std::get<QByteArray>(bytes), Core::BookmarkBrowser::chrome));
        });
    };
    const auto jq = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("-c"), QString::fromLatin1(jqBookmarkWalk), path});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq, std::max(Bench::wantedPairs(), 10));
    Bench::reportPairs("Chromium bookmarks, 20,000 (read, parse, every address a URL)", "jq", pairs,
                       {1.0, std::nullopt, "no slower than jq"}, "warm");
}

void FirefoxBesideSqlite3(benchmark::State& state)
{
    const QString places = benchHome().places;
    const QString temporary = benchHome().folder.filePath(QStringLiteral("tmp"));
    const auto ours = [&] {
        return Bench::timeInProcess(
            [&] { benchmark::DoNotOptimize(Features::Palette::FirefoxBookmarks::read(places, temporary)); });
    };
    const auto sqlite = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/sqlite3"),
                                  {QStringLiteral("-readonly"), places, QString::fromLatin1(firefoxSelect)});
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, sqlite, std::max(Bench::wantedPairs(), 10));
    Bench::reportPairs("Firefox bookmarks, 20,000 (copy of the database, query, every address a URL)",
                       "sqlite3", pairs,
                       {}, "warm");
}

} // namespace

BENCHMARK(ChromiumBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FirefoxBesideSqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ChromiumParse20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JqWalk20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FirefoxRead20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sqlite3Select20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnchangedRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();
