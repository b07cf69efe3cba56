#include "Base/Text/CappedText.h"
#include "Features/Notifications/NotificationMarkup.h"
#include "Features/Notifications/NotifyCallBanner.h"
#include "Features/Notifications/NotificationBannerParser.h"
#include "Platform/Desktop/Notifications/NotifyCall.h"

#include <gtest/gtest.h>

using namespace Features::Notifications;

TEST(NotificationMarkup, ReducesTheServersMarkupToText)
{
    struct Case {
        const char* markup;
        const char* text;
    };
    const Case cases[] = {
        {"<b>Bold</b> and <i>it</i> <u>u</u>", "Bold and it u"},
        {"<a href=\"https://example.org/?a=1&amp;b=2\">link</a>", "link"},
        {"<img src=\"/tmp/x.png\" alt=\"pic\"/>after", "after"},
        {"Tom &amp; Jerry &lt;3 &gt; &quot;x&quot; &apos;y&apos;", "Tom & Jerry <3 > \"x\" 'y'"},
        {"&#38; &#x26; &#X1F600; &#0; &#xD800; &#1114112; &bogus; & alone", "& & \U0001F600 &#0; &#xD800; &#1114112; &bogus; & alone"},
        {"a < b and c > d", "a < b and c > d"},
        {"<Zb>x</Zb> <A>y</A> <z>w</z>", "x y w"},
        {"><b>x</b>", ">x"},
        {"&#xDFFF; &#x10FFFF;", "&#xDFFF; \U0010FFFF"},
        {"1 <2", "1 <2"},
        {"<b never closed", "<b never closed"},
        {"</>", "</>"},
        {"line one\nline two", "line one\nline two"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationMarkup::plainText(QString::fromUtf8(c.markup), 1000), QString::fromUtf8(c.text)) << c.markup;
}

TEST(NotificationMarkup, StopsAtTheLimitWithoutSplittingACharacter)
{
    EXPECT_EQ(NotificationMarkup::plainText(u"<b>abcdef</b>", 3), "abc");
    EXPECT_EQ(NotificationMarkup::plainText(QString::fromUtf8("ab\U0001F600"), 3), "ab");
    EXPECT_EQ(Base::cappedText(QString::fromUtf8("\U0001F600\U0001F600"), 3), QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(Base::cappedText(QString::fromUtf8("\U0001F600x"), 1), QString());
    // A long run of "<" with no ">" is read once, not once per "<".
    const QString opens = QString(200000, QLatin1Char('<')) + QStringLiteral("a");
    EXPECT_EQ(NotificationMarkup::plainText(opens, NotifyCallBanner::bodyLimit).size(), NotifyCallBanner::bodyLimit);
}

TEST(NotifyCallBanner, MakesOneBannerTheParserReadsAsSent)
{
    struct Case {
        const char* name;
        Platform::NotifyCall call;
        std::optional<ParsedBanner> expected;
    };
    auto entryName = [](const QString& id) -> std::optional<QString> {
        return id == QStringLiteral("org.example.Mail") ? std::optional<QString>(QStringLiteral("Example Mail"))
                                                        : std::nullopt;
    };
    const Case cases[] = {
        {"plain", {":1.5", "Mail", 0, "Lunch", "<b>Soon</b> &amp; near", {}},
         ParsedBanner{{}, "Mail", "Lunch", {}, "Soon & near"}},
        {"an update is keyed by its sender and the id it replaces", {":1.5", "Mail", 7, "Moved", "", {}},
         ParsedBanner{QString(":1.5:7"), "Mail", "Moved", {}, ""}},
        {"no app name: the entry's Name", {":1.6", "", 0, "Hi", "", QString("org.example.Mail")},
         ParsedBanner{{}, "Example Mail", "Hi", {}, "", QString("org.example.Mail")}},
        {"no app name and an unknown entry: dropped", {":1.6", " ", 0, "Hi", "", QString("org.example.None")},
         std::nullopt},
        {"an app name sent beside its entry is kept, and the entry for its icon",
         {":1.6", "Mail", 0, "Hi", "", QString("org.example.Mail")},
         ParsedBanner{{}, "Mail", "Hi", {}, "", QString("org.example.Mail")}},
        {"no summary: dropped", {":1.6", "Mail", 0, "", "Body", {}}, std::nullopt},
        {"a summary holding the app's separator", {":1.7", "Chat", 0, "Ann, Bob", "Hello, you", {}},
         ParsedBanner{{}, "Chat", "Ann, Bob", {}, "Hello, you"}},
    };
    for (const Case& c : cases) {
        const AXNodeSnapshot node = NotifyCallBanner::node(c.call, entryName);
        EXPECT_EQ(NotificationBannerParser::parse(node), c.expected) << c.name;
    }
}

TEST(NotifyCallBanner, CapsEveryField)
{
    const Platform::NotifyCall call{":1.5", QString(300, 'a'), 0, QString(2000, 's'), QString(20000, 'b'), {}};
    const std::optional<ParsedBanner> parsed = NotificationBannerParser::parse(NotifyCallBanner::node(call, {}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->appName.size(), NotifyCallBanner::appNameLimit);
    EXPECT_EQ(parsed->title.size(), NotifyCallBanner::summaryLimit);
    EXPECT_EQ(parsed->body.size(), NotifyCallBanner::bodyLimit);
}
