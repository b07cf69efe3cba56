#include "Features/Environment/PathInspector.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using Features::Environment::PathEntry;
using Features::Environment::PathInspector;
using Features::Environment::PathIssue;

namespace {

// Folders and files the test names; everything else is missing. Counts the questions.
struct StubFacts {
    QSet<QString> folders;
    QSet<QString> files;
    mutable QStringList asked = {};

    PathInspector::Facts facts() const
    {
        return {[this](const QString& path) {
                    asked << path;
                    return folders.contains(path) || files.contains(path);
                },
                [this](const QString& path) { return folders.contains(path); }};
    }
};

QList<QList<PathIssue>> issuesOf(const QList<PathEntry>& entries)
{
    QList<QList<PathIssue>> issues;
    for (const PathEntry& entry : entries)
        issues << entry.issues;
    return issues;
}

} // namespace

TEST(PathInspector, MarksEachEntryWithItsIssuesInPathOrder)
{
    StubFacts stub{{QStringLiteral("/usr/bin"), QStringLiteral("/usr/bin/"), QStringLiteral("/"),
                    QStringLiteral("/bin")},
                   {QStringLiteral("/etc/hosts")}};
    using enum PathIssue;
    const struct {
        QString path;
        QList<QList<PathIssue>> expected;
    } cases[] = {
        {QString(), {{empty}}},
        {QStringLiteral("/usr/bin:/usr/bin/"), {{}, {duplicate}}},
        {QStringLiteral("/gone:/gone//"), {{missing}, {duplicate, missing}}},
        {QStringLiteral("/etc/hosts:/nothing"), {{notADirectory}, {missing}}},
        {QStringLiteral("bin:bin:./bin:~/bin"), {{relative}, {relative}, {relative}, {relative}}},
        {QStringLiteral("/usr/bin:"), {{}, {empty}}},
        {QStringLiteral(":/bin::/"), {{empty}, {}, {empty}, {}}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(issuesOf(PathInspector::inspect(entry.path, stub.facts())), entry.expected) << entry.path.toStdString();

    stub.asked.clear();
    const QList<PathEntry> entries = PathInspector::inspect(QStringLiteral("bin::/usr/bin/"), stub.facts());
    EXPECT_EQ(stub.asked, QStringList{QStringLiteral("/usr/bin/")}) << "asked as written, never for relative or empty";
    EXPECT_EQ(entries[2].raw, QStringLiteral("/usr/bin/"));
    EXPECT_EQ(entries[2].id(), QStringLiteral("2-/usr/bin/"));
}

TEST(PathInspector, SummarisesSeriousKindsFirstWithoutPlurals)
{
    StubFacts stub{{QStringLiteral("/usr/bin"), QStringLiteral("/usr/bin/")}, {}};
    const struct {
        QString path;
        std::optional<QString> expected;
    } cases[] = {
        {QString(), QStringLiteral("1 empty entry")},
        {QStringLiteral("/usr/bin:/usr/bin:bin"), QStringLiteral("1 relative, 1 duplicate")},
        {QStringLiteral(":/a:/b:/usr/bin:/usr/bin/"), QStringLiteral("1 empty entry, 2 missing, 1 duplicate")},
        {QStringLiteral("/usr/bin"), std::nullopt},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(PathInspector::summary(PathInspector::inspect(entry.path, stub.facts())), entry.expected)
            << entry.path.toStdString();
}

TEST(PathInspector, RealFactsFollowTheFileSystem)
{
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    QFile::link(folder.path(), folder.filePath(QStringLiteral("link")));
    const QString path = folder.path() + u':' + folder.filePath(QStringLiteral("file")) + u':'
                       + folder.filePath(QStringLiteral("link")) + u':' + folder.filePath(QStringLiteral("none"));
    using enum PathIssue;
    EXPECT_EQ(issuesOf(PathInspector::inspect(path, PathInspector::Facts::real())),
              (QList<QList<PathIssue>>{{}, {notADirectory}, {}, {missing}}));
}
