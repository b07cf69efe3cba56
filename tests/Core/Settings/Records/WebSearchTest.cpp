#include "Core/Settings/Records/WebSearch.h"

#include <gtest/gtest.h>

#include <random>

using Core::WebSearch;

namespace {

WebSearch webSearchDraft(const char* name, const char* keyword, const char* urlTemplate)
{
    return WebSearch{QStringLiteral("ID"), QString::fromUtf8(name), QString::fromUtf8(keyword), QString::fromUtf8(urlTemplate)};
}

} // namespace

TEST(WebSearch, ValidationGivesTheFirstProblemInOrder)
{
    const QString noName = QStringLiteral("Give it a name.");
    const QString oneWord = QStringLiteral("The keyword is one word, such as \"jira\".");
    const QString placeholder = QStringLiteral("The URL needs {query} where the words go.");
    const QString address = QStringLiteral("The URL needs to be an http or https address.");
    const struct {
        WebSearch search;
        std::optional<QString> problem;
    } cases[] = {
        {webSearchDraft("Jira", "j", "https://jira.example/search?q={query}"), std::nullopt},
        {webSearchDraft("   ", "j", "https://x.example/?q={query}"), noName},
        {webSearchDraft("\t\u00A0", "", "ftp://x"), noName},
        {webSearchDraft("Mine", "", "https://x.example/?q={query}"), oneWord},
        {webSearchDraft("Mine", "  ", "https://x.example/?q={query}"), oneWord},
        {webSearchDraft("Mine", "my search", "https://x.example/?q={query}"), oneWord},
        {webSearchDraft("Mine", " jira ", "https://x.example/?q={query}"), std::nullopt},
        {webSearchDraft("Mine", "m", "https://"), placeholder},
        {webSearchDraft("Mine", "m", "https://x.example/?q={QUERY}"), placeholder},
        {webSearchDraft("Mine", "m", "ftp://x.example/{query}"), address},
        {webSearchDraft("Mine", "m", "{query}"), address},
        {webSearchDraft("Mine", "m", "https:///{query}"), address},
        {webSearchDraft("Mine", "m", "HTTPS://x.example/?q={query}"), std::nullopt},
        {webSearchDraft("Mine", "m", "https://{query}/search"), std::nullopt},
        {webSearchDraft("Mine", "m", "http://x.example/{query}/{query}"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.search.problem(), c.problem) << c.search.name.toStdString() << " | " << c.search.urlTemplate.toStdString();
}

TEST(WebSearch, SplitsTheKeywordAtTheFirstSpace)
{
    const QList<WebSearch>& builtIn = WebSearch::builtIn();
    const auto google = WebSearch::parse(QStringLiteral("G  Cats and dogs"), builtIn);
    ASSERT_TRUE(google);
    EXPECT_EQ(google->first.id, QStringLiteral("google"));
    EXPECT_EQ(google->second, QStringLiteral("Cats and dogs"));
    EXPECT_TRUE(google->first.url(google->second)->toString(QUrl::FullyEncoded).endsWith(QLatin1String("/search?q=Cats%20and%20dogs")));

    const auto wiki = WebSearch::parse(QStringLiteral("  wiki  Ada  Lovelace \t"), builtIn);
    ASSERT_TRUE(wiki);
    EXPECT_EQ(wiki->first.id, QStringLiteral("wikipedia"));
    EXPECT_EQ(wiki->second, QStringLiteral("Ada  Lovelace"));

    for (const char* text : {"g", "g   ", "   wiki   ", "g\tcats", "x cats", "", "bingo cats"})
        EXPECT_FALSE(WebSearch::parse(QString::fromUtf8(text), builtIn)) << text;

    const WebSearch first = webSearchDraft("First", "k", "https://one.example/?q={query}");
    const WebSearch second = webSearchDraft("Second", "K", "https://two.example/?q={query}");
    EXPECT_EQ(WebSearch::parse(QStringLiteral("k words"), {first, second})->first, first);
}

TEST(WebSearch, EncodesEveryReservedCharacterOfTheQuery)
{
    const struct {
        const char* query;
        const char* encoded;
    } cases[] = {
        {"fish & chips+", "fish%20%26%20chips%2B"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"a/b#c?d=e", "a%2Fb%23c%3Fd%3De"},
        {"100%", "100%25"},
        {"café", "café"},
        {"日本語", "日本語"},
        {"😀", "%F0%9F%98%80"},
        {"{query}", "%7Bquery%7D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebSearch::encodedQuery(QString::fromUtf8(c.query)), QString::fromUtf8(c.encoded)) << c.query;
}

// Encoding written out directly gives what character-by-character UTF-8 did.
TEST(WebSearch, EncodesRandomTextAsEachCharacterThroughUtf8)
{
    const auto byCharacter = [](const QString& query) {
        QString encoded;
        for (const char32_t c : query.toUcs4()) {
            const QString character = QString::fromUcs4(&c, 1);
            const bool kept = QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-' || c == U'.' || c == U'_'
                || c == U'~';
            if (kept) {
                encoded += character;
                continue;
            }
            for (const char byte : character.toUtf8())
                encoded += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        }
        return encoded;
    };
    const char16_t pool[] = {u'a', u'Z', u'0', u' ', u'%', u'-', u'~', u'/', u'\n', 0x00e9, 0x0301, 0x00a0, 0x20ac,
                             0x65e5, 0xd83d, 0xde00, 0xd83c, 0xdde9, 0xfffd, 0x2028, 0x0660, 0x00b2};
    std::mt19937 random(79);
    for (int round = 0; round < 2000; ++round) {
        QString query;
        for (int length = int(random() % 12); length > 0; --length)
            query += QChar(pool[random() % std::size(pool)]);
        ASSERT_EQ(WebSearch::encodedQuery(query), byCharacter(query)) << query.toStdString();
        for (const WebSearch& search : WebSearch::builtIn())
            ASSERT_EQ(search.urlOfEncoded(WebSearch::encodedQuery(query)), search.url(query));
    }
}

TEST(WebSearch, BuildsTheAddressWithTheEncodedQueryInEveryPlace)
{
    const WebSearch twice = webSearchDraft("Twice", "t", "https://x.example/{query}?again={query}");
    const auto url = twice.url(QStringLiteral("a b/../c"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), QStringLiteral("https://x.example/a%20b%2F..%2Fc?again=a%20b%2F..%2Fc"));
    EXPECT_EQ(url->host(), QStringLiteral("x.example"));

    // Letters outside ASCII stay in the query and are escaped as UTF-8 in the address.
    const auto cafe = WebSearch::builtIn().first().url(QStringLiteral("café"));
    ASSERT_TRUE(cafe);
    EXPECT_TRUE(cafe->toString(QUrl::FullyEncoded).endsWith(QLatin1String("q=caf%C3%A9")));

    // Typed words cannot move the address to another host.
    const auto hostile = webSearchDraft("Host", "h", "https://{query}.example/").url(QStringLiteral("evil.test/x#"));
    EXPECT_TRUE(!hostile || hostile->host() != QStringLiteral("evil.test"));
}
