#include "Features/Palette/Answers/HttpStatus.h"

#include <gtest/gtest.h>

using Features::Palette::HttpStatus;

TEST(HttpStatus, HoldsTheRegisteredCodesOnly)
{
    const auto& table = HttpStatus::table();
    EXPECT_EQ(table.size(), 64);
    EXPECT_EQ(table.value(418).phrase, QStringLiteral("(Unused)"));
    EXPECT_EQ(table.value(306).phrase, QStringLiteral("(Unused)"));
    EXPECT_EQ(table.value(104).phrase, QStringLiteral("Upload Resumption Supported"));
    EXPECT_EQ(table.value(510).phrase, QStringLiteral("Not Extended"));
    EXPECT_EQ(table.value(413).phrase, QStringLiteral("Content Too Large"));
    EXPECT_EQ(table.value(422).phrase, QStringLiteral("Unprocessable Content"));
    EXPECT_EQ(table.value(404).meaning,
        QStringLiteral("Nothing is at this address, or the server will not say that there is"));
    EXPECT_EQ(table.value(418).meaning, QStringLiteral("Reserved. Known as \u201cI'm a teapot\u201d from an April Fools RFC"));
    for (const int unassigned : {299, 419, 420, 427, 430, 509, 599})
        EXPECT_FALSE(table.contains(unassigned)) << unassigned;
}

TEST(HttpStatus, MeaningsAreShortSentencesWithoutAFinalStop)
{
    for (auto it = HttpStatus::table().cbegin(); it != HttpStatus::table().cend(); ++it) {
        EXPECT_LE(it->meaning.size(), 86) << it.key();
        EXPECT_FALSE(it->meaning.endsWith(u'.')) << it.key();
        EXPECT_FALSE(it->phrase.isEmpty()) << it.key();
    }
}
