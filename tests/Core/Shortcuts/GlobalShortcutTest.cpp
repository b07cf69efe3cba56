#include "Core/Shortcuts/GlobalShortcut.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(GlobalShortcut, ShowsModifiersInFixedOrderThenTheKey)
{
    const uint32_t all = GlobalShortcut::controlKey | GlobalShortcut::optionKey | GlobalShortcut::shiftKey | GlobalShortcut::cmdKey;
    struct Case {
        GlobalShortcut shortcut;
        QString shown;
    } cases[] = {
        {{40, all, QStringLiteral("k")}, QStringLiteral("⌃⌥⇧⌘K")},
        {{49, GlobalShortcut::shiftKey | GlobalShortcut::cmdKey, QStringLiteral(" ")}, QStringLiteral("⇧⌘Space")},
        {{53, 0, QString(QChar(27))}, QStringLiteral("⎋")},
        {{36, GlobalShortcut::cmdKey, QStringLiteral("\r")}, QStringLiteral("⌘↩")},
        {{126, GlobalShortcut::optionKey, QString()}, QStringLiteral("⌥↑")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shortcut.displayString(), c.shown);
}

TEST(GlobalShortcut, JsonNeedsAllThreeMembersAndIgnoresOthers)
{
    const GlobalShortcut palette{49, 768, QStringLiteral(" ")};
    EXPECT_EQ(GlobalShortcut::fromJson(palette.toJson()), palette);
    EXPECT_EQ(QJsonDocument(palette.toJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"carbonModifiers":768,"character":" ","keyCode":49})"));

    const auto decode = [](const char* json) { return GlobalShortcut::fromJson(QJsonDocument::fromJson(json).object()); };
    EXPECT_EQ(decode(R"({"keyCode":40,"carbonModifiers":256,"character":"k","extra":1})"), (GlobalShortcut{40, 256, QStringLiteral("k")}));
    EXPECT_FALSE(decode(R"({"keyCode":40,"carbonModifiers":256})"));
    EXPECT_FALSE(decode(R"({"keyCode":"40","carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":-1,"carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":1e12,"carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":4.5,"carbonModifiers":256,"character":"k"})"));
}

TEST(GlobalShortcut, EqualityIncludesTheCharacter)
{
    EXPECT_NE((GlobalShortcut{40, 256, QStringLiteral("k")}), (GlobalShortcut{40, 256, QStringLiteral("j")}));
    const auto& candidates = GlobalShortcut::commandPaletteCandidates();
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[0].displayString(), QStringLiteral("⇧⌘Space"));
    EXPECT_EQ(candidates[1].displayString(), QStringLiteral("⌥Space"));
    EXPECT_EQ(candidates[2].displayString(), QStringLiteral("⌃⌥Space"));
    EXPECT_EQ(candidates[3].displayString(), QStringLiteral("⌃⌥⌘Space"));
}
