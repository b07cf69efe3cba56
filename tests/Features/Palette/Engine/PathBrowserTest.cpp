#include "Features/Palette/Engine/PathBrowser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Features::Palette::PathBrowser;

namespace {

void makeListedFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

QStringList completionsOf(const QList<PathBrowser::Entry>& entries)
{
    QStringList completions;
    for (const auto& entry : entries)
        completions.append(entry.completion);
    return completions;
}

} // namespace

TEST(PathBrowser, ParsesTypedPaths)
{
    using Parsed = PathBrowser::Parsed;
    const QString home = QStringLiteral("/Users/me");
    const std::pair<const char*, std::optional<Parsed>> cases[] = {
        {"/", Parsed{"/", "", "/"}},
        {"/Users/me/Doc", Parsed{"/Users/me/", "Doc", "/Users/me/"}},
        {"~", Parsed{"/Users/me", "", "~/"}},
        {"~/", Parsed{"/Users/me/", "", "~/"}},
        {"~/Dev/pro", Parsed{"/Users/me/Dev/", "pro", "~/Dev/"}},
        {"~/.co", Parsed{"/Users/me/", ".co", "~/"}},
        {"Documents", std::nullopt},
        {"~x", std::nullopt},
        {"~bob/Documents", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = PathBrowser::parse(QString::fromUtf8(text), home);
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
        if (parsed) {
            EXPECT_EQ(parsed->folder, expected->folder) << text;
            EXPECT_EQ(parsed->prefix, expected->prefix) << text;
            EXPECT_EQ(parsed->typedFolder, expected->typedFolder) << text;
        }
    }
}

TEST(PathBrowser, ListsMatchingEntriesWithTheirCompletions)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath("Documents"));
    ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
    makeListedFile(home.filePath("doc.txt"));
    makeListedFile(home.filePath(".profile"));

    EXPECT_EQ(completionsOf(PathBrowser::entries("~/dOc", home.path())),
              (QStringList{"~/doc.txt", "~/Documents/"}));
    EXPECT_EQ(completionsOf(PathBrowser::entries("~", home.path())), (QStringList{"~/doc.txt", "~/Documents/"}));
    EXPECT_EQ(completionsOf(PathBrowser::entries("~/", home.path())), (QStringList{"~/doc.txt", "~/Documents/"}));
    EXPECT_EQ(completionsOf(PathBrowser::entries("~/.", home.path())), (QStringList{"~/.config/", "~/.profile"}));
    const auto documents = PathBrowser::entries(home.path() + "/Docu", QString());
    ASSERT_EQ(documents.size(), 1);
    EXPECT_TRUE(documents.first().isDirectory);
    EXPECT_EQ(documents.first().path, home.filePath("Documents"));
    EXPECT_EQ(documents.first().completion, home.path() + "/Documents/");

    EXPECT_TRUE(PathBrowser::entries("~/Missing/", home.path()).isEmpty());
    EXPECT_TRUE(PathBrowser::entries("~/doc.txt/", home.path()).isEmpty());
    EXPECT_TRUE(PathBrowser::entries("Documents", home.path()).isEmpty());
}

TEST(PathBrowser, KeepsTheFirstFortyInNaturalNameOrder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (int i = 1; i <= 120; ++i)
        makeListedFile(home.filePath(QStringLiteral("file %1").arg(i)));
    const auto entries = PathBrowser::entries("~/", home.path());
    ASSERT_EQ(entries.size(), 40);
    EXPECT_EQ(entries.at(0).completion, "~/file 1");
    EXPECT_EQ(entries.at(1).completion, "~/file 2");
    EXPECT_EQ(entries.at(9).completion, "~/file 10");
    EXPECT_FALSE(entries.at(0).isDirectory);
}
