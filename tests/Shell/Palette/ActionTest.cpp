#include "Shell/Palette/Action.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionFields;

namespace {

QStringList texts(const Action& action)
{
    QStringList result;
    for (const auto& entry : action.haystack())
        result.append(entry.text);
    return result;
}

} // namespace

TEST(Action, SearchTextsAreLowerCasedTitleSubtitleKeywordsInOrder)
{
    const Action plain({.id = "a.b", .title = "Keep AWAKE", .symbol = "cup", .group = "Power",
                        .keywords = {"Caffeine", "NoSleep"}});
    EXPECT_EQ(texts(plain), (QStringList{"keep awake", "caffeine", "nosleep"}));
    ASSERT_TRUE(plain.groupHaystack());
    EXPECT_EQ(plain.groupHaystack()->text, "power");

    const Action withSubtitle({.id = "a.c", .title = "T", .symbol = "s", .group = "", .subtitle = "Sub Title"});
    EXPECT_EQ(texts(withSubtitle), (QStringList{"t", "sub title"}));
    EXPECT_FALSE(withSubtitle.groupHaystack());

    const Action untitled({.id = "a.d", .title = "", .symbol = "s", .group = ""});
    EXPECT_EQ(texts(untitled), QStringList{""});
    EXPECT_EQ(untitled.haystack().first().characters, 0);
}

TEST(Action, SearchTextsAreFixedWhenTheRowIsMadeAndCopiesChangeAlone)
{
    const Action made({.id = "a.b", .title = "Old", .symbol = "s", .group = "G"});
    ActionFields changed = made.fields();
    changed.title = "New";
    changed.group = "";
    const Action remade(changed);
    EXPECT_EQ(made.haystack().first().text, "old");
    EXPECT_TRUE(made.groupHaystack());
    EXPECT_EQ(remade.haystack().first().text, "new");
    EXPECT_FALSE(remade.groupHaystack());

    Action polished = made;
    polished.setDemotedUnlessTyped({"old"});
    polished.setSupersedes({"a.c"});
    EXPECT_TRUE(made.demotedUnlessTyped().isEmpty());
    EXPECT_TRUE(made.supersedes().isEmpty());
    EXPECT_EQ(polished.demotedUnlessTyped(), QStringList{"old"});
    EXPECT_EQ(polished.haystack().first().text, "old");
}

TEST(Action, CanonicallyEquivalentTextsShareOneFormAndCountByCharacter)
{
    const QString decomposed = QStringLiteral("Cafe\u0301");
    const Action row({.id = "a.b", .title = decomposed, .symbol = "s", .group = ""});
    EXPECT_EQ(row.haystack().first().text, QStringLiteral("caf\u00e9"));
    EXPECT_EQ(row.haystack().first().characters, 4);
    EXPECT_EQ(Action::characterCount(QStringLiteral("a\r\nb")), 3);
    EXPECT_EQ(Action::characterCount(QStringLiteral("\U0001F44D\U0001F3FD!")), 2);
}

TEST(Action, EqualityLooksOnlyAtIdTitleSubtitleAndRequirement)
{
    int runs = 0;
    const Action a({.id = "x.y", .title = "T", .symbol = "one", .group = "G", .run = [&runs] { ++runs; }});
    const Action b({.id = "x.y", .title = "T", .symbol = "two", .group = "H", .isSearchOnly = true});
    EXPECT_EQ(a, b);
    ActionFields c = b.fields();
    c.requirement = "Nothing is changed";
    EXPECT_NE(a, Action(c));
    ActionFields d = b.fields();
    d.subtitle = "S";
    EXPECT_NE(a, Action(d));
}

TEST(Action, SummaryCarriesWhatTheFavouritesShow)
{
    const Action row({.id = "files.open", .title = "Open", .symbol = "doc", .group = "Files",
                      .iconPath = "/tmp/x", .requirement = "Needs a file"});
    const Shell::PaletteActionSummary summary = row.summary();
    EXPECT_EQ(summary.id, "files.open");
    EXPECT_EQ(summary.title, "Open");
    EXPECT_EQ(summary.symbol, "doc");
    EXPECT_EQ(summary.iconPath, QString("/tmp/x"));
    EXPECT_EQ(summary.requirement, QString("Needs a file"));
}
