#include "Features/Palette/Answers/WordLookup.h"

#include <gtest/gtest.h>

using Features::Palette::WordLookup;
using LookupKind = WordLookup::Request::Kind;

TEST(WordLookup, ParsesDefineAndSpellWithTheirSpace)
{
    const struct {
        const char* text;
        std::optional<WordLookup::Request> request;
    } cases[] = {
        {"define serendipity", WordLookup::Request{LookupKind::define, QStringLiteral("serendipity")}},
        {"  Define   Serendipity  ", WordLookup::Request{LookupKind::define, QStringLiteral("Serendipity")}},
        {"DEFINE ice cream", WordLookup::Request{LookupKind::define, QStringLiteral("ice cream")}},
        {"spell recieve", WordLookup::Request{LookupKind::spell, QStringLiteral("recieve")}},
        {"SPELL\t recieve", std::nullopt},
        {"define", std::nullopt},
        {"define ", std::nullopt},
        {"define \t ", std::nullopt},
        {"definer x", std::nullopt},
        {"spell", std::nullopt},
        {"recieve", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordLookup::parse(QString::fromUtf8(c.text)), c.request) << c.text;
}
