#include "Features/Snippets/SnippetMatcher.h"

#include <gtest/gtest.h>

#include <optional>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetMatcher;

namespace {

Snippet liveSnippet(const QString& trigger)
{
    return Snippet{QUuid::createUuid(), trigger, QStringLiteral("expansion of ") + trigger, true};
}

// Types the text one code unit at a time; gives the triggers that fired.
QStringList typeIntoMatcher(SnippetMatcher& matcher, const QString& text)
{
    QStringList fired;
    for (QChar unit : text) {
        if (const std::optional<Snippet> match = matcher.append(QStringView(&unit, 1)))
            fired.append(match->trigger);
    }
    return fired;
}

} // namespace

TEST(SnippetMatcher, FiresWhatTheTypingJustCompleted)
{
    struct TypingCase {
        const char* what;
        QStringList triggers;
        QString typed;
        QStringList fired;
    };
    const TypingCase cases[] = {
        {"a trigger after a word", {QStringLiteral(";d")}, QStringLiteral("abc;d"), {QStringLiteral(";d")}},
        {"the second attempt", {QStringLiteral(";ab")}, QStringLiteral(";ax;ab"), {QStringLiteral(";ab")}},
        {"a match uses up its characters", {QStringLiteral("xy"), QStringLiteral("yz")}, QStringLiteral("xyz"),
         {QStringLiteral("xy")}},
        {"the longest wins", {QStringLiteral("ad"), QStringLiteral("bad")}, QStringLiteral("bad"), {QStringLiteral("bad")}},
        {"the shorter fires alone", {QStringLiteral("ad"), QStringLiteral("bad")}, QStringLiteral(" ad"),
         {QStringLiteral("ad")}},
        {"case-sensitive", {QStringLiteral(";sig")}, QStringLiteral(";SIG;Sig"), {}},
        {"twice in a row", {QStringLiteral(";d")}, QStringLiteral(";d;d"), {QStringLiteral(";d"), QStringLiteral(";d")}},
        {"an accent typed after the trigger's letter is not it", {QStringLiteral("\u0301a")},
         QStringLiteral("x\u0301a"), {}},
    };
    for (const TypingCase& c : cases) {
        QList<Snippet> snippets;
        for (const QString& trigger : c.triggers)
            snippets.append(liveSnippet(trigger));
        SnippetMatcher matcher(snippets);
        EXPECT_EQ(typeIntoMatcher(matcher, c.typed), c.fired) << c.what;
    }
}

TEST(SnippetMatcher, AmongEqualLengthsTheEarliestWins)
{
    // Unfiltered lists can hold the same trigger twice; the first in order fires.
    const Snippet first = liveSnippet(QStringLiteral(";x"));
    Snippet second = liveSnippet(QStringLiteral(";x"));
    SnippetMatcher matcher({first, second});
    matcher.append(u";");
    EXPECT_EQ(matcher.append(u"x"), first);
}

TEST(SnippetMatcher, TheBufferKeepsTheLongestTriggerAndEmptiesOnAMatch)
{
    SnippetMatcher matcher({liveSnippet(QStringLiteral(";ab")), liveSnippet(QStringLiteral("xyz"))});
    EXPECT_EQ(matcher.capacity(), 3);
    typeIntoMatcher(matcher, QStringLiteral("q;a"));
    EXPECT_EQ(matcher.buffer(), QStringLiteral("q;a"));
    EXPECT_EQ(matcher.append(u"b")->trigger, QStringLiteral(";ab"));
    EXPECT_TRUE(matcher.buffer().isEmpty());
    typeIntoMatcher(matcher, QStringLiteral("hello"));
    EXPECT_EQ(matcher.buffer(), QStringLiteral("llo"));
}

TEST(SnippetMatcher, AnEmptyMatcherKeepsOneCharacterAndNeverFires)
{
    SnippetMatcher matcher;
    EXPECT_EQ(matcher.capacity(), 1);
    EXPECT_TRUE(typeIntoMatcher(matcher, QStringLiteral(";sig")).isEmpty());
    EXPECT_EQ(matcher.buffer(), QStringLiteral("g"));
    // A character of two code units still counts as one.
    matcher.append(QStringLiteral("\U0001F600"));
    EXPECT_EQ(matcher.buffer(), QStringLiteral("\U0001F600"));
}

TEST(SnippetMatcher, OnlyCandidatesAreKeptAndCounted)
{
    Snippet off = liveSnippet(QString(20, u'o'));
    off.isEnabled = false;
    const Snippet tooShort = liveSnippet(QStringLiteral(";"));
    const Snippet spaced = liveSnippet(QStringLiteral(";a b c d e f g h i"));
    Snippet empty = liveSnippet(QStringLiteral(";empty-expansion"));
    empty.expansion.clear();
    const Snippet kept = liveSnippet(QStringLiteral(";ab"));
    SnippetMatcher matcher;
    matcher.update({off, tooShort, spaced, empty, kept});
    EXPECT_EQ(matcher.snippets(), QList<Snippet>{kept});
    EXPECT_EQ(matcher.capacity(), 3);
    EXPECT_EQ(SnippetMatcher::capacity({off, tooShort}), 20);
    EXPECT_EQ(SnippetMatcher::capacity({tooShort}), 1);
    EXPECT_EQ(SnippetMatcher::capacity({}), 1);
}

TEST(SnippetMatcher, ANewListOrAnInterruptionDropsAHalfTypedTrigger)
{
    const QList<Snippet> snippets{liveSnippet(QStringLiteral(";ab"))};
    SnippetMatcher matcher(snippets);
    typeIntoMatcher(matcher, QStringLiteral(";a"));
    matcher.update(snippets);
    EXPECT_FALSE(matcher.append(u"b"));

    typeIntoMatcher(matcher, QStringLiteral(";a"));
    matcher.emptyBuffer();
    EXPECT_FALSE(matcher.append(u"b"));
}
