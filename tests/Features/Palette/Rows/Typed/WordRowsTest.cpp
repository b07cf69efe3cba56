#include "Features/Palette/Rows/Typed/WordRows.h"

#include "Features/Palette/Rows/Typed/WordSource.h"
#include "Platform/Text/Fake/FakeSpellChecker.h"
#include "Platform/Text/Fake/FakeWordDictionary.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::WordLookup;
using Features::Palette::WordRows;

namespace {

using WordKind = WordLookup::Request::Kind;

struct RecordedWordActions {
    QStringList copied;
    QStringList opened;
    WordRows::Actions actions{
        .copy = [this](const QString& text) { copied.append(text); },
        .openAddress = [this](const QString& address) { opened.append(address); },
    };
};

} // namespace

TEST(WordRows, EachAnswerGivesItsRows)
{
    const QStringList twelve{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const struct {
        const char* name;
        WordRows::Answer answer;
        QStringList ids;
        QString firstTitle;
        std::optional<QString> firstSubtitle;
        QString symbol;
        QString group;
        std::optional<QString> requirement;
    } cases[] = {
        {"defined", {{WordKind::define, "serendipity"}, QStringLiteral("luck")}, {"word.define"}, "serendipity",
         QStringLiteral("luck"), "character.book.closed", "Dictionary", std::nullopt},
        {"unknown", {{WordKind::define, "xyzzy"}}, {"word.define"}, "No definition for xyzzy", std::nullopt,
         "character.book.closed", "Dictionary", QStringLiteral("Not in this computer's dictionaries")},
        {"spelled right", {{WordKind::spell, "receive"}}, {"word.spell"}, "receive is spelled correctly",
         QStringLiteral("Return copies it"), "checkmark.circle", "Spelling", std::nullopt},
        {"no guesses", {{WordKind::spell, "qwrtp"}, std::nullopt, QStringList{}}, {"word.spell"},
         "No suggestions for qwrtp", std::nullopt, "textformat.abc", "Spelling",
         QStringLiteral("Not a word this computer knows")},
        {"twelve guesses", {{WordKind::spell, "recieve"}, std::nullopt, twelve},
         {"word.spell.0", "word.spell.1", "word.spell.2", "word.spell.3", "word.spell.4", "word.spell.5",
          "word.spell.6", "word.spell.7"},
         "a", QStringLiteral("Return copies it"), "textformat.abc", "Spelling", std::nullopt},
    };
    RecordedWordActions recorded;
    for (const auto& c : cases) {
        const auto rows = WordRows::rows(c.answer, recorded.actions);
        QStringList ids;
        for (const Action& row : rows) {
            ids.append(row.id());
            EXPECT_FALSE(row.remembers()) << c.name;
            EXPECT_EQ(row.symbol(), c.symbol) << c.name;
            EXPECT_EQ(row.group(), c.group) << c.name;
            EXPECT_EQ(row.scoreOffset(), 100000 - ids.size() + 1) << c.name;
        }
        EXPECT_EQ(ids, c.ids) << c.name;
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first().title(), c.firstTitle) << c.name;
        EXPECT_EQ(rows.first().subtitle(), c.firstSubtitle) << c.name;
        EXPECT_EQ(rows.first().requirement(), c.requirement) << c.name;
    }
}

TEST(WordRows, ReturnCopiesWhatTheRowShowsAndADefinitionOpensTheDictionary)
{
    RecordedWordActions recorded;
    const auto guesses = WordRows::rows({{WordKind::spell, "teh"}, std::nullopt, QStringList{"the", "ten"}}, recorded.actions);
    guesses.at(1).run()();
    WordRows::rows({{WordKind::spell, "receive"}}, recorded.actions).first().run()();
    EXPECT_EQ(recorded.copied, (QStringList{"ten", "receive"}));

    const auto defined = WordRows::rows({{WordKind::define, "hello world"}, QStringLiteral("a greeting")}, recorded.actions);
    defined.first().run()();
    EXPECT_EQ(recorded.opened, QStringList{"dict://hello%20world"});
    EXPECT_EQ(defined.first().largeText(), QStringLiteral("hello world"));
    EXPECT_EQ(WordRows::dictionaryAddress(QStringLiteral("café")), QStringLiteral("dict://caf%C3%A9"));
}

TEST(WordRows, ALongDefinitionIsCutInTheSubtitleAndCopiedWhole)
{
    // 299 letters, then one letter with a combining accent: the 300th
    // character is two code units and stays whole.
    const QString definition = QString(299, QLatin1Char('a')) + QStringLiteral("e\u0301\nsecond line");
    RecordedWordActions recorded;
    const auto rows = WordRows::rows({{WordKind::define, "long"}, definition}, recorded.actions);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().subtitle(), QString(299, QLatin1Char('a')) + QStringLiteral("e\u0301"));
    EXPECT_EQ(WordRows::shortened(QStringLiteral("one\ntwo")), QStringLiteral("one two"));

    ASSERT_TRUE(rows.first().alternate().has_value());
    EXPECT_EQ(rows.first().alternate()->title, QStringLiteral("Copy the Definition"));
    rows.first().alternate()->run();
    EXPECT_EQ(recorded.copied, QStringList{definition}) << "line breaks included";
}

TEST(WordSource, ARequestEndsTheTypedCommandsAndItsRowsComeLive)
{
    Platform::Fake::FakeWordDictionary dictionary;
    dictionary.setDefinition(QStringLiteral("cat"), QStringLiteral("a small domesticated carnivore"));
    Platform::Fake::FakeSpellChecker checker;
    checker.setGuesses(QStringLiteral("kat"), {QStringLiteral("cat"), QStringLiteral("kit")});
    RecordedWordActions recorded;
    Features::Palette::WordSource source(dictionary, checker, recorded.actions);

    EXPECT_EQ(source.answer(QStringLiteral("define 2+2")), QList<Action>{}) << "a word request, not a sum";
    EXPECT_EQ(source.answer(QStringLiteral("2+2")), std::nullopt);
    EXPECT_EQ(source.answer(QStringLiteral("define ")), std::nullopt);
    EXPECT_TRUE(source.blocksFallback(QStringLiteral("spell kat")));
    EXPECT_FALSE(source.blocksFallback(QStringLiteral("kat")));

    std::optional<QList<Action>> delivered;
    source.live(QStringLiteral("spell kat"), [&](const QList<Action>& rows) { delivered = rows; });
    ASSERT_TRUE(eventually([&] { return delivered.has_value(); }));
    ASSERT_EQ(delivered->size(), 2);
    EXPECT_EQ(delivered->at(1).id(), QStringLiteral("word.spell.1"));

    delivered.reset();
    source.live(QStringLiteral("define cat"), [&](const QList<Action>& rows) { delivered = rows; });
    source.live(QStringLiteral("calc"), [&](const QList<Action>& rows) { delivered = rows; });
    ASSERT_TRUE(delivered.has_value()) << "a query that asks nothing clears the rows at once";
    EXPECT_TRUE(delivered->isEmpty());
    delivered.reset();
    bool drained = false;
    source.live(QStringLiteral("spell cat"), [&](const QList<Action>&) { drained = true; });
    ASSERT_TRUE(eventually([&] { return drained; }));
    EXPECT_FALSE(delivered.has_value()) << "the overtaken definition never landed";
}
