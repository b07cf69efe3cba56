#include "Features/Palette/Engine/ActionListIndex.h"
#include "Features/Palette/Engine/ActionMatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

using Shell::Action;
using Shell::ActionFields;
using Features::Palette::ActionListIndex;
using Features::Palette::ActionMatcher;
using Shell::ActionSearchText;

namespace {

Action keepAwake()
{
    return Action({.id = "power.keepAwake", .title = "Keep Awake", .symbol = "cup", .group = "Power"});
}

std::optional<int> scoreOf(const Action& action, const QString& query)
{
    return ActionMatcher::score(action, ActionMatcher::terms(query));
}

QStringList rankedIDs(const QList<Action>& actions)
{
    QStringList ids;
    for (const Action& action : actions)
        ids.append(action.id());
    return ids;
}

// Ids alone would hide the order of rows sharing one.
QStringList listed(const QList<Action>& ranked)
{
    QStringList rows;
    for (const Action& row : ranked)
        rows.append(row.id() + QLatin1Char(' ') + row.title());
    return rows;
}

struct WorkedCase {
    const char* query;
    std::optional<int> score;
};

} // namespace

TEST(ActionMatcher, KeepAwakeWorkedTable)
{
    const WorkedCase cases[] = {
        {"keep", 603}, {"awake", 523}, {"wak", 163}, {"kpa", 43}, {"kp", std::nullopt},
        {"keep awake", 1123}, {"pow", 203}, {"keep ower", 683}, {"KEEP", 603}, {"  keep\t", 603},
        {"keep zzz", std::nullopt}, {"power", 203}, {"keep keep", 1203},
    };
    for (const WorkedCase& entry : cases)
        EXPECT_EQ(scoreOf(keepAwake(), QString::fromUtf8(entry.query)), entry.score) << entry.query;
}

TEST(ActionMatcher, ScoresTheWholeTextItsBeginningAndKeywordsAtTheirWeights)
{
    const Action row({.id = "a.b", .title = "Mouse", .symbol = "s", .group = "", .subtitle = "pointer speed",
                      .keywords = {"mouse", "trackpad"}});
    // The whole title: 1000, plus the short-title bonus of a 5-character title.
    EXPECT_EQ(scoreOf(row, "mouse"), 1004);
    // The subtitle begins with the term: single weight.
    EXPECT_EQ(scoreOf(row, "pointer"), 304);
    EXPECT_EQ(scoreOf(row, "speed"), 264);
    // Scattered letters are tried on the title only.
    EXPECT_EQ(scoreOf(row, "tpd"), std::nullopt);
}

TEST(ActionMatcher, FirstMatchTakesTheStrongestOccurrence)
{
    using Kind = ActionMatcher::MatchKind;
    EXPECT_EQ(ActionMatcher::firstMatch("on", "turn on"), Kind::wholeWord);
    EXPECT_EQ(ActionMatcher::firstMatch("on", "bonbon online"), Kind::wordStart);
    EXPECT_EQ(ActionMatcher::firstMatch("on", "bonbon"), Kind::inside);
    EXPECT_EQ(ActionMatcher::firstMatch("on", "bonbon on"), Kind::wholeWord);
    EXPECT_EQ(ActionMatcher::firstMatch("fi", "wi-fi"), Kind::wholeWord);
    EXPECT_EQ(ActionMatcher::firstMatch("aa", "baaa"), Kind::inside);
    EXPECT_EQ(ActionMatcher::firstMatch("x", "abc"), Kind::none);
    EXPECT_EQ(ActionMatcher::firstMatch(QStringLiteral("\u00e9t\u00e9"), QStringLiteral("l\u2019\u00e9t\u00e9")),
              Kind::wholeWord);
    EXPECT_EQ(ActionMatcher::firstMatch("2", "x2"), Kind::inside);
}

// A long text is matched at its kept word starts; it must agree with the
// scan of every character.
TEST(ActionMatcher, LongTextsMatchAsWhenScannedWhole)
{
    using Kind = ActionMatcher::MatchKind;
    const QString filler = QStringLiteral("bonbon carbon ").repeated(12);
    const struct {
        QString term;
        QString text;
        Kind expected;
    } cases[] = {
        {"on", filler + "turn on", Kind::wholeWord},
        {"on", filler + "online", Kind::wordStart},
        {"on", filler, Kind::inside},
        {"x", filler, Kind::none},
        {"n", filler + "n", Kind::wholeWord},
        {"fi", filler + "wi-fi, then more", Kind::wholeWord},
        {"+2", filler + "2+2", Kind::inside},
        {"carbon bonbon", filler, Kind::wholeWord},
        {"bonbon carbon bonbon carb", "ok " + filler, Kind::wordStart},
        {"on", filler + QStringLiteral("😀on"), Kind::wholeWord},
        {"ontologies", filler + "on", Kind::none},
    };
    for (const auto& [term, text, expected] : cases) {
        const Action row({.id = "clipboard.entry.1", .title = "t", .symbol = "doc", .group = "", .keywords = {text}});
        const Shell::ActionSearchText& entry = row.haystack().last();
        ASSERT_FALSE(entry.wordStarts.isEmpty()) << qPrintable(text);
        EXPECT_EQ(ActionMatcher::firstMatch(term, entry), expected) << qPrintable(term);
        EXPECT_EQ(ActionMatcher::firstMatch(term, text), expected) << qPrintable(term);
    }
}

TEST(ActionMatcher, ScatteredLettersAndDemotion)
{
    EXPECT_TRUE(ActionMatcher::isSubsequence("kpa", "keep awake"));
    EXPECT_FALSE(ActionMatcher::isSubsequence("apk", "keep awake"));
    EXPECT_TRUE(ActionMatcher::isSubsequence("", "x"));

    Action row = Action({.id = "a.b", .title = "Keep Awake", .symbol = "s", .group = "Power",
                         .matchesScatteredLetters = false});
    EXPECT_EQ(scoreOf(row, "kpa"), std::nullopt);

    const Action cleaning({.id = "input.clean", .title = "Clean Keyboard", .symbol = "s", .group = "",
                           .demotedUnlessTyped = {"keyboard"}});
    // The title begins with the term (600) and the title's bonus is 3.
    EXPECT_EQ(scoreOf(cleaning, "clean"), 603 - 400);
    EXPECT_EQ(scoreOf(cleaning, "keyboard"), 520 + 3);
    EXPECT_EQ(scoreOf(cleaning, "keyb"), 400 + 3);
    EXPECT_EQ(scoreOf(cleaning, "key"), 400 + 3 - 400);
}

TEST(ActionMatcher, RequirementKeepsTheRowListedFarBelow)
{
    ActionFields blocked = keepAwake().fields();
    blocked.requirement = "Nothing is changed";
    EXPECT_EQ(scoreOf(blocked, "keep"), 603 - 10000);
    // A requirement that Return meets (it opens where the switch gets its
    // shortcut) ranks the row as one that runs.
    blocked.meetRequirement = [] {};
    EXPECT_EQ(scoreOf(blocked, "keep"), 603);
    EXPECT_EQ(ActionMatcher::rank({blocked}, "keep", {}, ActionListIndex::of({blocked})).size(), 1);
    EXPECT_EQ(ActionMatcher::indexedScore(ActionMatcher::terms("keep"), ActionListIndex::of({blocked}), 0), 603);
}

TEST(ActionMatcher, KeywordEqualToTheTitleGetsTheTitleWeight)
{
    const Action row({.id = "a.b", .title = "Sleep", .symbol = "s", .group = "", .subtitle = "x",
                      .keywords = {"sleep now", "Sleep"}});
    const Action other({.id = "a.c", .title = "Doze", .symbol = "s", .group = "", .keywords = {"sleep"}});
    EXPECT_EQ(scoreOf(row, "sleep"), 1004);
    EXPECT_EQ(scoreOf(other, "sleep"), 504);
}

TEST(ActionMatcher, RanksByScoreThenIdWithRecencyLift)
{
    const QList<Action> rows{
        Action({.id = "z.awake", .title = "Awake", .symbol = "s", .group = ""}),
        Action({.id = "a.awake", .title = "Awake", .symbol = "s", .group = ""}),
        Action({.id = "m.keep", .title = "Keep Awake", .symbol = "s", .group = ""}),
        Action({.id = "n.none", .title = "Nothing", .symbol = "s", .group = ""}),
        Action({.id = "o.offset", .title = "Awake", .symbol = "s", .group = "", .scoreOffset = -2}),
    };
    EXPECT_EQ(rankedIDs(ActionMatcher::rank(rows, "awake", {})),
              (QStringList{"a.awake", "z.awake", "o.offset", "m.keep"}));
    // A run long ago still lifts by exactly 5.
    EXPECT_EQ(rankedIDs(ActionMatcher::rank(rows, "awake", {{"z.awake", 1.0}})),
              (QStringList{"z.awake", "a.awake", "o.offset", "m.keep"}));
}

TEST(ActionMatcher, EqualScoresAndEqualIdsKeepTheirGivenOrder)
{
    const QList<Action> rows{
        Action({.id = "b.same", .title = "Awake", .symbol = "first", .group = ""}),
        Action({.id = "a.other", .title = "Awake", .symbol = "s", .group = ""}),
        Action({.id = "b.same", .title = "Awake", .symbol = "second", .group = ""}),
    };
    const QList<Action> ranked = ActionMatcher::rank(rows, "awake", {}, ActionListIndex::of(rows));
    ASSERT_EQ(rankedIDs(ranked), (QStringList{"a.other", "b.same", "b.same"}));
    EXPECT_EQ(ranked.at(1).symbol(), "first");
    EXPECT_EQ(ranked.at(2).symbol(), "second");
}

// Rows that share an id and a score but show different things (two windows
// of one app, rows a source reads from a table in no fixed order) list alike
// at every opening, whichever order they came in: by title, then subtitle.
TEST(ActionMatcher, RowsSharingAnIdAndAScoreListAlikeWhateverOrderTheyCameIn)
{
    const Action alpha({.id = "quit.app", .title = "Quit Alpha", .symbol = "s", .group = "", .subtitle = "2 windows"});
    const Action bravo({.id = "quit.app", .title = "Quit Bravo", .symbol = "s", .group = "", .subtitle = "1 window"});
    const Action bravoToo({.id = "quit.app", .title = "Quit Bravo", .symbol = "s", .group = "", .subtitle = "0 windows"});
    const QStringList expected{"quit.app Quit Alpha", "quit.app Quit Bravo", "quit.app Quit Bravo"};
    for (const QList<Action>& given : {QList<Action>{alpha, bravo, bravoToo}, QList<Action>{bravo, bravoToo, alpha},
                                       QList<Action>{bravoToo, alpha, bravo}}) {
        const QList<Action> plain = ActionMatcher::rank(given, "quit", {});
        const QList<Action> indexed = ActionMatcher::rank(given, "quit", {}, ActionListIndex::of(given));
        EXPECT_EQ(listed(plain), expected);
        EXPECT_EQ(listed(indexed), expected);
        EXPECT_EQ(plain.at(1).subtitle(), QStringLiteral("0 windows"));
        EXPECT_EQ(indexed.at(2).subtitle(), QStringLiteral("1 window"));
    }
}

// Queries are scored from the list's index, a one-letter one from its bits
// alone; each must score and rank exactly as scoring each row does.
TEST(ActionMatcher, QueriesScoreAndRankFromTheListIndexAsFromTheRows)
{
    const QList<Action> rows{
        Action({.id = "a.s", .title = "S", .symbol = "s", .group = ""}),
        Action({.id = "b.save", .title = "Save All", .symbol = "s", .group = "Files", .subtitle = "plan b, then s"}),
        Action({.id = "c.dark", .title = "Toggle Dark Mode", .symbol = "s", .group = "Settings",
                .keywords = {"theme", "x"}, .scoreOffset = 3}),
        Action({.id = "d.docs", .title = "Docs \u2013 Guides #4", .symbol = "s", .group = "Bookmarks",
                .subtitle = "https://docs.example.org/guides/q/4", .scoreOffset = -10}),
        Action({.id = "e.keys", .title = "Keyboard", .symbol = "s", .group = "Settings",
                .demotedUnlessTyped = {"settings", "k"}}),
        Action({.id = "f.eject", .title = "Eject Disk", .symbol = "s", .group = "", .keywords = {"Eject", "j"},
                .requirement = "No disk to eject"}),
        Action({.id = "g.cafe", .title = "Caf\u00e9 9", .symbol = "s", .group = "Apps", .keywords = {"espresso"}}),
        Action({.id = "a.s", .title = "Zzz", .symbol = "s", .group = "Sleep Now", .demotedUnlessTyped = {"sleep"}}),
    };
    const ActionListIndex index = ActionListIndex::of(rows);
    const ActionMatcher::Recency recency{{"e.keys", 1.0}, {"a.s", 2.0}};
    for (const char letter : std::string_view("abcdefghijklmnopqrstuvwxyzS49")) {
        const QString query(QLatin1Char{letter});
        const QList<ActionMatcher::Term> terms = ActionMatcher::terms(query);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(ActionMatcher::letterScore(terms.first(), index, row), ActionMatcher::score(rows.at(row), terms))
                << letter << " " << rows.at(row).title().toStdString();
        }
        EXPECT_EQ(listed(ActionMatcher::rank(rows, query, recency, index)),
                  listed(ActionMatcher::rank(rows, query, recency)))
            << letter;
    }
    for (const char* typed : {"sa", "save all", "dark th", "docs", "kpa", "settings", "sleep", "ej", "caf\u00e9 9",
                              "guides #4", "b, then", "zz", "keyb set", "files", "sle", "espresso x"}) {
        const QString query = QString::fromUtf8(typed);
        const QList<ActionMatcher::Term> terms = ActionMatcher::terms(query);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(ActionMatcher::indexedScore(terms, index, row), ActionMatcher::score(rows.at(row), terms))
                << typed << " " << rows.at(row).title().toStdString();
        }
        EXPECT_EQ(listed(ActionMatcher::rank(rows, query, recency, index)),
                  listed(ActionMatcher::rank(rows, query, recency)))
            << typed;
    }
}

// Rows are passed over when a term holds a character none of their texts
// has; every other way a term can be found must still find it.
TEST(ActionMatcher, FindsTermsWithPunctuationDigitsAndLettersBeyondASCII)
{
    const Action row({.id = "a.b", .title = "Turn Wi-Fi Off", .symbol = "s", .group = "Réseau",
                      .keywords = {"802.11", "Ørsted"}});
    for (const char* query : {"wi-fi", "802.11", "ørsted", "RÉS", "twf", "resea"}) {
        SCOPED_TRACE(query);
        const bool expected = QString::fromUtf8(query) != "resea";
        EXPECT_EQ(scoreOf(row, QString::fromUtf8(query)).has_value(), expected);
    }
}

// A one-letter term is scored from bits kept with the row; they must agree
// with reading the text, next to letters of any script and to surrogates.
TEST(ActionMatcher, OneLetterTermsScoreAsReadingTheTextWould)
{
    const QStringList texts{"a", "b a", "ab", "ba", "b-a-c", "éa", "aé", "x\U0001D400a", "a\U0001D400", "2 x", "x2"};
    for (const QString& text : texts) {
        const Action row({.id = "a.b", .title = text, .symbol = "s", .group = ""});
        const ActionSearchText& entry = row.haystack().first();
        for (const QString letter : {"a", "b", "2", "x"}) {
            SCOPED_TRACE((text + " / " + letter).toStdString());
            const ActionMatcher::MatchKind read = ActionMatcher::firstMatch(letter, entry.text);
            const quint64 bit = Action::letterBit(letter);
            ActionMatcher::MatchKind kept = ActionMatcher::MatchKind::none;
            if (entry.wholeWordBits & bit)
                kept = ActionMatcher::MatchKind::wholeWord;
            else if (entry.wordStartBits & bit)
                kept = ActionMatcher::MatchKind::wordStart;
            else if (entry.characterBits & bit)
                kept = ActionMatcher::MatchKind::inside;
            EXPECT_EQ(kept, read);
        }
    }
}

TEST(ActionMatcher, BlankQueryListsByRecencyWithoutSearchOnlyRows)
{
    const QList<Action> rows{
        Action({.id = "a", .title = "A", .symbol = "s", .group = ""}),
        Action({.id = "b", .title = "B", .symbol = "s", .group = ""}),
        Action({.id = "c", .title = "C", .symbol = "s", .group = "", .isSearchOnly = true}),
        Action({.id = "d", .title = "D", .symbol = "s", .group = ""}),
        Action({.id = "e", .title = "E", .symbol = "s", .group = ""}),
    };
    const ActionMatcher::Recency recency{{"d", 20.0}, {"b", 30.0}, {"c", 40.0}, {"gone", 50.0}};
    EXPECT_EQ(rankedIDs(ActionMatcher::rank(rows, "", recency)), (QStringList{"b", "d", "a", "e"}));
    EXPECT_EQ(rankedIDs(ActionMatcher::rank(rows, QStringLiteral(" \u00a0\n"), recency)),
              (QStringList{"b", "d", "a", "e"}));
}

TEST(ActionMatcher, TermsSplitAtEveryWhiteSpaceAndKeepRepeats)
{
    const auto terms = ActionMatcher::terms(QStringLiteral("Wi-Fi\u00a0ON\ton on"));
    QStringList texts;
    for (const auto& term : terms)
        texts.append(term.text);
    EXPECT_EQ(texts, (QStringList{"wi-fi", "on", "on", "on"}));
}

TEST(ActionMatcher, NarrowsOnlyWhereEveryMatchOfTheLongerQueryMatchedTheShorter)
{
    const struct {
        const char* before;
        const char* now;
        bool among;
        qsizetype scatteredInTitle;
    } cases[] = {
        {"kpa", "kpaw", true, 0},      // scattered letters of both
        {"kp", "kpa", true, 1},        // "kpa" finds scattered letters "kp" cannot
        {"keep", "keep a", true, 0},   // a new term
        {"keep a", "keep aw", true, 0},
        {"kp a", "kpa abc", true, 2},
        {"settin", "setting", true, 0}, // neither scatters
        {"sett", "settin", true, 0},    // the longer no longer scatters
        {"open", "oven", false, 0},
        {"keep a", "keep", false, 0},
        {"", "a", false, 0},
        {"wi fi", "wifi", false, 0},
        {"e", "e\u0301", false, 0}, // composes to another character
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.before) + " -> " + test.now);
        const ActionMatcher::Narrowing bound = ActionMatcher::narrowing(
            ActionMatcher::terms(QString::fromUtf8(test.before)), ActionMatcher::terms(QString::fromUtf8(test.now)));
        EXPECT_EQ(bound.amongBefore, test.among);
        EXPECT_EQ(bound.scatteredInTitle.size(), test.scatteredInTitle);
    }
}

// Random rows and queries typed, rubbed out and retyped: the index's way of
// scoring and the narrowing from the last keystroke's matches must give
// exactly what scoring every row afresh gives.
TEST(ActionMatcher, IndexedAndNarrowedRankingEqualsScoringEveryRow)
{
    std::mt19937 random(4021);
    const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    const QStringList pieces{"a", "b", "c", "e", "é", "e\u0301", "A", "B", " ", "-", ".", "1", "\U0001D400", "ab", "ce"};
    const auto text = [&](int length) {
        QString made;
        for (int i = 0; i < length; ++i)
            made += pieces.at(pick(int(pieces.size())));
        return made;
    };
    const auto length = [&] { return pick(8) == 0 ? 30 + pick(60) : 1 + pick(14); };
    QList<Action> rows;
    for (int i = 0; i < 400; ++i) {
        ActionFields fields{.id = QString::number(pick(300)), .title = text(length()), .symbol = "s",
                            .group = pick(3) == 0 ? QString() : text(1 + pick(8))};
        if (pick(2))
            fields.subtitle = text(length());
        for (int k = pick(3); k > 0; --k)
            fields.keywords.append(text(1 + pick(6)));
        if (pick(5) == 0)
            fields.demotedUnlessTyped = {text(1 + pick(4)).toLower()};
        if (pick(9) == 0)
            fields.requirement = "later";
        fields.matchesScatteredLetters = pick(6) != 0;
        fields.scoreOffset = pick(4) == 0 ? pick(50) - 25 : 0;
        rows.append(Action(std::move(fields)));
    }
    const ActionListIndex index = ActionListIndex::of(rows);
    const ActionMatcher::Recency recency{{"7", 1.0}, {"12", 2.0}, {"250", 3.0}};
    const QStringList typed{"a", "b", "c", "e", "é", "\u0301", "A", " ", "-", "1", "ab", "\U0001D400"};
    ActionMatcher::Matched matched;
    QString query;
    for (int step = 0; step < 1500; ++step) {
        const int move = pick(10);
        if (move < 7 || query.isEmpty())
            query += typed.at(pick(int(typed.size())));
        else if (move < 9)
            query.chop(1);
        else
            query.clear();
        SCOPED_TRACE(query.toStdString());
        const QList<ActionMatcher::Term> terms = ActionMatcher::terms(query);
        for (qsizetype row = 0; row < rows.size(); row += 7) {
            EXPECT_EQ(ActionMatcher::indexedScore(terms, index, row), ActionMatcher::score(rows.at(row), terms))
                << rows.at(row).title().toStdString();
        }
        EXPECT_EQ(listed(ActionMatcher::rank(rows, query, recency, index, matched)),
                  listed(ActionMatcher::rank(rows, query, recency)));
    }
}
