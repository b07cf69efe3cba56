#include "Features/Palette/Rows/Files/PathRows.h"

#include "Features/Palette/Engine/PathListing.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using Features::Palette::PathBrowser;
using Features::Palette::PathRows;

namespace {

Features::Palette::FileVerbs quietVerbs(Platform::Pasteboard& pasteboard, QStringList& opened,
                                        const Shell::Contributions& contributions)
{
    const auto nothing = [](const QString&) {};
    return {{.open = [&opened](const QString& path) { opened.append(path); },
             .reveal = nothing,
             .quickLook = nothing,
             .openWith = nothing},
            {},
            pasteboard,
            contributions};
}

} // namespace

TEST(PathRows, FoldersOpenHereFilesShowWhereTheyLieInListingOrder)
{
    Platform::Fake::FakePasteboard pasteboard;
    QStringList opened;
    Shell::Contributions contributions;
    const auto verbs = quietVerbs(pasteboard, opened, contributions);
    verbs.contribute(contributions);
    const PathRows paths(verbs, QStringLiteral("/home/bob"));
    const QList<PathBrowser::Entry> entries{
        {QStringLiteral("/home/bob/Documents"), true, QStringLiteral("~/Documents/")},
        {QStringLiteral("/home/bob/notes.txt"), false, QStringLiteral("~/notes.txt")},
        {QStringLiteral("/home/bob/Documents/plan.pdf"), false, QStringLiteral("~/Documents/plan.pdf")},
        {QStringLiteral("/etc/hosts"), false, QStringLiteral("/etc/hosts")},
    };
    const struct {
        const char* id;
        const char* title;
        const char* subtitle;
        const char* symbol;
    } expected[] = {
        {"path./home/bob/Documents", "Documents", "Folder   Tab opens it here", "folder"},
        {"path./home/bob/notes.txt", "notes.txt", "~", "doc"},
        {"path./home/bob/Documents/plan.pdf", "plan.pdf", "~/Documents", "doc"},
        {"path./etc/hosts", "hosts", "/etc", "doc"},
    };
    const auto rows = paths.rows(entries);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& row = rows.at(i);
        EXPECT_EQ(row.id(), QString::fromUtf8(expected[i].id));
        EXPECT_EQ(row.title(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(row.subtitle(), QString::fromUtf8(expected[i].subtitle));
        EXPECT_EQ(row.symbol(), QString::fromUtf8(expected[i].symbol));
        EXPECT_EQ(row.scoreOffset(), 100000 - i);
        EXPECT_EQ(row.completion(), entries.at(i).completion);
        EXPECT_EQ(row.iconPath(), entries.at(i).path);
        EXPECT_EQ(row.group(), QStringLiteral("Files"));
        EXPECT_FALSE(row.remembers());
        EXPECT_FALSE(row.isSearchOnly());
        EXPECT_EQ(row.more().size(), 6);
        ASSERT_TRUE(row.alternate().has_value());
        EXPECT_EQ(row.alternate()->title, QStringLiteral("Reveal in the file manager"));
    }
    rows.first().run()();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/bob/Documents")});
}

TEST(PathSource, ATypedPathEndsTheTypedCommandsEvenBeforeItsRowsCome)
{
    Features::Palette::PathListing listing(QStringLiteral("/home/bob"), [](const QString&, const QString&) {
        return Features::Palette::PathListing::Entries{};
    });
    Features::Palette::PathSource source(listing, [](const QList<PathBrowser::Entry>&) { return QList<Shell::Action>{}; });
    const std::pair<const char*, bool> cases[] = {
        {"/2", true},       // a path before a calculation
        {"  ~/Doc\t", true}, // spaces and tabs around it do not count
        {"~", true},
        {"~bob", false},
        {"2/3", false},
        {"define /", false},
    };
    for (const auto& [query, answers] : cases) {
        const auto answer = source.answer(QString::fromUtf8(query));
        EXPECT_EQ(answer.has_value(), answers) << query;
        if (answer) {
            EXPECT_TRUE(answer->isEmpty()) << query;
        }
    }
}
