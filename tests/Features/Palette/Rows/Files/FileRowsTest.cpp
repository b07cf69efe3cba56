#include "Features/Palette/Rows/Files/FileRows.h"

#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using Features::Palette::FileRows;
using Features::Palette::FileVerbs;

namespace {

// Verbs whose actions only record what they were asked.
struct RecordedVerbs {
    QStringList done;
    Platform::Fake::FakePasteboard pasteboard;
    Shell::Contributions contributions;
    FileVerbs verbs{FileVerbs::Actions{
                        .open = [this](const QString& path) { done.append("open " + path); },
                        .reveal = [this](const QString& path) { done.append("reveal " + path); },
                        .quickLook = [this](const QString& path) { done.append("look " + path); },
                        .openWith = [this](const QString& path) { done.append("with " + path); },
                    },
                    {}, pasteboard, contributions};

    RecordedVerbs() { verbs.contribute(contributions); }
};

} // namespace

TEST(FileRows, ShowTheFolderWithTheHomeFolderAsTilde)
{
    RecordedVerbs recorded;
    const FileRows files(recorded.verbs, QStringLiteral("/home/bob"));
    const std::pair<const char*, const char*> cases[] = {
        {"/home/bob/notes.txt", "~"},
        {"/home/bob/Documents/plan.pdf", "~/Documents"},
        {"/srv/share/report.odt", "/srv/share"},
        {"/home/bob2/other.txt", "/home/bob2"}, // beside the home folder, not in it
        {"/top.txt", "/"},
    };
    for (const auto& [path, folder] : cases) {
        const auto rows = files.rows({QString::fromUtf8(path)});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().subtitle(), QString::fromUtf8(folder)) << path;
    }
}

TEST(FileRows, OneSearchOnlyRowPerFileInTheGivenOrder)
{
    RecordedVerbs recorded;
    const FileRows files(recorded.verbs, QStringLiteral("/home/bob"));
    EXPECT_TRUE(files.rows({}).isEmpty());

    const auto rows = files.rows({QStringLiteral("/home/bob/b.txt"), QStringLiteral("/home/bob/a.txt")});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).id(), QStringLiteral("file./home/bob/b.txt"));
    EXPECT_EQ(rows.at(1).id(), QStringLiteral("file./home/bob/a.txt"));
    const auto& row = rows.first();
    EXPECT_EQ(row.title(), QStringLiteral("b.txt"));
    EXPECT_EQ(row.symbol(), QStringLiteral("doc"));
    EXPECT_EQ(row.group(), QStringLiteral("Files"));
    EXPECT_EQ(row.iconPath(), QStringLiteral("/home/bob/b.txt"));
    EXPECT_EQ(row.previewURL(), QUrl::fromLocalFile(QStringLiteral("/home/bob/b.txt")));
    EXPECT_TRUE(row.isSearchOnly());
    EXPECT_FALSE(row.remembers());
    EXPECT_TRUE(row.keywords().isEmpty());

    row.run()();
    ASSERT_TRUE(row.alternate().has_value());
    EXPECT_EQ(row.alternate()->title, QStringLiteral("Reveal in the file manager"));
    EXPECT_EQ(row.alternate()->symbol, QStringLiteral("arrow.right.circle"));
    row.alternate()->run();
    EXPECT_EQ(recorded.done, (QStringList{"open /home/bob/b.txt", "reveal /home/bob/b.txt"}));
}

TEST(FileVerbs, OfferTheFileVerbsInOrderEachOnItsOwnPath)
{
    RecordedVerbs recorded;
    const QString path = QStringLiteral("/home/bob/it's here.txt");
    const auto verbs = recorded.verbs.verbs(path);
    const std::pair<const char*, const char*> expected[] = {
        {"Open", "arrow.up.forward.app"},       {"Reveal in the file manager", "folder"},
        {"Preview", "eye"},                  {"Open With…", "square.grid.2x2"},
        {"Copy Path", "doc.on.doc"},            {"Copy File", "doc.on.clipboard"},
    };
    ASSERT_EQ(verbs.size(), std::size(expected));
    for (qsizetype i = 0; i < verbs.size(); ++i) {
        EXPECT_EQ(verbs.at(i).title, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(verbs.at(i).symbol, QString::fromUtf8(expected[i].second));
    }
    for (qsizetype i = 0; i < 4; ++i)
        verbs.at(i).run();
    EXPECT_EQ(recorded.done, (QStringList{"open " + path, "reveal " + path, "look " + path, "with " + path}));

    verbs.at(4).run();
    EXPECT_EQ(recorded.pasteboard.text(), path);
    EXPECT_TRUE(recorded.pasteboard.urls().isEmpty());

    verbs.at(5).run();
    EXPECT_EQ(recorded.pasteboard.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(recorded.pasteboard.text(), std::nullopt) << "the copied path left with the new copy";
}
