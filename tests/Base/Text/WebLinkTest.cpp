#include "Base/Text/WebLink.h"

#include <gtest/gtest.h>

TEST(WebLink, OnlyTextThatIsOneWebAddressWithAHostParses)
{
    struct Case {
        const char* text;
        const char* link; // nullptr: not a link
    } cases[] = {
        {"  https://example.com/docs/page?x=1 \n", "https://example.com/docs/page?x=1"},
        {"HTTPS://Example.com/Path", "https://example.com/Path"},
        {"HTTP://EXAMPLE.ORG", "http://example.org"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"see https://example.com", nullptr},
        {"https://exa mple.com", nullptr},
        {"https://example.com/a\tb", nullptr},
        {"ftp://example.com/file", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:ann@example.com", nullptr},
        {"ann@example.com", nullptr},
        {"example.org", nullptr},
        {"https://example.com/page#top", "https://example.com/page#top"},
        {"https://example.cos:/o!s/pag#?x=1#top", nullptr}, // its encoded form has the fragment "?x=1%23top"
        {"https://", nullptr},
        {"https:///path-only", nullptr},
        {"https:path", nullptr},
        {"http:/path", nullptr},
        {"   \n ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> link = Base::WebLink::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(link ? link->toString() : QString(), QString::fromUtf8(c.link)) << c.text;
    }
}

TEST(WebLink, AnAddressParsedElsewhereIsWebOnlyWhenValidWithAHost)
{
    EXPECT_TRUE(Base::WebLink::isWeb(QUrl(QStringLiteral("HTTPS://example.org/a b"))));
    EXPECT_FALSE(Base::WebLink::isWeb(QUrl(QStringLiteral("https://exa mple.org"), QUrl::StrictMode)));
    EXPECT_FALSE(Base::WebLink::isWeb(QUrl(QStringLiteral("https:///path"))));
    EXPECT_FALSE(Base::WebLink::isWeb(QUrl(QStringLiteral("ws://example.org"))));
    EXPECT_FALSE(Base::WebLink::isWeb(QUrl()));
}
