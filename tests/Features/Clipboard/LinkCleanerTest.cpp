#include "Features/Clipboard/LinkCleaner.h"

#include <gtest/gtest.h>

using Features::Clipboard::LinkCleaner;

TEST(LinkCleaner, RemovesTrackingParametersAndKeepsTheRest)
{
    const struct {
        const char* copied;
        const char* cleaned;
    } cases[] = {
        {"https://example.com/a?utm_source=x&utm_medium=y", "https://example.com/a"},
        {"https://example.com/a?UTM_Source=x&FbClId=1&q=keep", "https://example.com/a?q=keep"},
        {"https://example.com/search?q=tea%20cups&gclid=abc", "https://example.com/search?q=tea%20cups"},
        {"https://example.com/p?id=7&utm_campaign=z#section-2", "https://example.com/p?id=7#section-2"},
        {"  http://example.com/?si=share \n", "http://example.com/"},
        {"https://music.example/track/1?si=needed-here", "https://music.example/track/1"},
        {"HTTPS://user:pw@example.com:8443/x?a=1&_ga=2&b&utm_x", "HTTPS://user:pw@example.com:8443/x?a=1&b"},
        {"https://example.com/?utm%5Fsource=x&a=%2F", "https://example.com/?a=%2F"},
        {"https://example.com/?a=1&&mc_eid=2", "https://example.com/?a=1&"},
    };
    for (const auto& c : cases) {
        const auto cleaned = LinkCleaner::clean(QString::fromUtf8(c.copied));
        ASSERT_TRUE(cleaned) << c.copied;
        EXPECT_EQ(*cleaned, QString::fromUtf8(c.cleaned)) << c.copied;
    }
}

TEST(LinkCleaner, LeavesEverythingElseAlone)
{
    const char* const untouched[] = {
        "https://example.com/a?q=1&page=2",
        "https://example.com/a",
        "https://example.com/a?",
        "https://example.com/a#frag?utm_source=x",
        "https://example.com/a?utm_source=x more words",
        "https://example.com/?utm_source=x\nhttps://example.com/?utm_source=y",
        "mailto:someone@example.com?utm_source=x",
        "file:///home/me/a.html?utm_source=x",
        "example.com/?utm_source=x",
        "http:///path?utm_source=x",
        "https://exa mple.com/?utm_source=x",
        "",
        "   ",
    };
    for (const char* text : untouched)
        EXPECT_FALSE(LinkCleaner::clean(QString::fromUtf8(text))) << text;
}

TEST(LinkCleaner, KnowsTwentyNineNames)
{
    EXPECT_EQ(LinkCleaner::trackingParameters().size(), 29);
    for (const QString& name : LinkCleaner::trackingParameters())
        EXPECT_EQ(name, name.toLower());
}
