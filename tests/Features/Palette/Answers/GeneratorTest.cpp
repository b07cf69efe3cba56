#include "Features/Palette/Answers/Generator.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using Features::Palette::Generator;

namespace {

std::optional<Generator> parsedRequest(const QString& query)
{
    return Generator::parse(query, QTimeZone::utc());
}

Generator refusedRequest(const char* sentence)
{
    return Generator::Refused{QString::fromUtf8(sentence)};
}

Generator caseStyleRequest(Base::CodeCase::Style style, const char* text)
{
    return Generator::CaseStyle{style, QString::fromUtf8(text)};
}

struct GeneratorCase {
    const char* query;
    std::optional<Generator> expected;
};

void expectReadings(const std::vector<GeneratorCase>& cases)
{
    for (const GeneratorCase& c : cases) {
        SCOPED_TRACE(c.query);
        const auto request = parsedRequest(QString::fromUtf8(c.query));
        ASSERT_EQ(request.has_value(), c.expected.has_value());
        if (request) {
            EXPECT_TRUE(*request == *c.expected);
        }
    }
}

} // namespace

TEST(Generator, AcceptsTheKeywordForms)
{
    using Kind = Generator::IDKind;
    using Unit = Generator::LoremUnit;
    expectReadings({
        {"PASSWORD", Generator::Password{20}},
        {"password 8", Generator::Password{8}},
        {"password 128", Generator::Password{128}},
        {"  \n password 16 \n\n", Generator::Password{16}},
        {"token 32", Generator::Token{32}},
        {"secret 8", Generator::Secret{8}},
        {"uuid 5", Generator::Identifiers{Kind::uuid4, 5, 0}},
        {"GUID 1", Generator::Identifiers{Kind::uuid4, 1, 0}},
        {"uuid7", Generator::Identifiers{Kind::uuid7, 1, 0}},
        {"uuidv7 3", Generator::Identifiers{Kind::uuid7, 3, 0}},
        {"ulid 100", Generator::Identifiers{Kind::ulid, 100, 0}},
        {"nanoid", Generator::Identifiers{Kind::nanoid, 1, 21}},
        {"nanoid 10 5", Generator::Identifiers{Kind::nanoid, 5, 10}},
        {"snake Hello World", caseStyleRequest(Base::CodeCase::Style::snake, "Hello World")},
        {"kebab   two  spaces ", caseStyleRequest(Base::CodeCase::Style::kebab, "two  spaces")},
        {"camel case foo", caseStyleRequest(Base::CodeCase::Style::camel, "case foo")},
        {"sha-512", Generator::Digest{Generator::HashKind::sha512, std::nullopt}},
        {"crc32 hello world", Generator::Digest{Generator::HashKind::crc32, QStringLiteral("hello world")}},
        {"SHA384  a  b ", Generator::Digest{Generator::HashKind::sha384, QStringLiteral("a  b")}},
        {"lorem 3p", Generator::Placeholder{Unit::paragraphs, 3}},
        {"lorem 5s", Generator::Placeholder{Unit::sentences, 5}},
        {"lorem 2 sentences", Generator::Placeholder{Unit::sentences, 2}},
        {"lorem 50", Generator::Placeholder{Unit::words, 50}},
        {"lorem 4 P", Generator::Placeholder{Unit::paragraphs, 4}},
        {"now utc", Generator::Now{Generator::NowFormat::utc}},
        {"now Z", Generator::Now{Generator::NowFormat::utc}},
        {"now local", Generator::Now{Generator::NowFormat::iso}},
        {"now millis", Generator::Now{Generator::NowFormat::milliseconds}},
        {"http 404", Generator::HttpCode{404}},
        {"random 6", Generator::RandomNumber{1, 6}},
        {"random 5 -5", Generator::RandomNumber{-5, 5}},
        {"random 10 1", Generator::RandomNumber{1, 10}},
        {"random -9223372036854775808 0", Generator::RandomNumber{std::numeric_limits<int64_t>::min(), 0}},
        {"dice", Generator::Dice{1, 6}},
        {"dice 3d6", Generator::Dice{3, 6}},
        {"dice d20", Generator::Dice{1, 20}},
        {"dice 2D6", Generator::Dice{2, 6}},
        {"coin", Generator::Coin{}},
        {"coin flip", Generator::Coin{}},
        {"COIN TOSS", Generator::Coin{}},
    });
}

TEST(Generator, RefusesArgumentsOutOfRangeWithTheirSentence)
{
    expectReadings({
        {"password 7", refusedRequest("A password here is 8 to 128 characters")},
        {"password 129", refusedRequest("A password here is 8 to 128 characters")},
        {"password 99999999999999999999999", refusedRequest("A password here is 8 to 128 characters")},
        {"Secret 300", refusedRequest("A secret here is 8 to 256 random bytes")},
        {"token 7", refusedRequest("A token here is 8 to 256 random bytes")},
        {"ulid 0", refusedRequest("1 to 100 ids at a time")},
        {"ulid 101", refusedRequest("1 to 100 ids at a time")},
        {"nanoid 1", refusedRequest("A Nano ID here is 2 to 128 characters")},
        {"nanoid 10 500", refusedRequest("1 to 100 ids at a time")},
        {"slug ***", refusedRequest("There are no letters or digits in that to make a name from")},
        {"lorem 2001", refusedRequest("Placeholder text here is 1 to 2000 words")},
        {"lorem 0s", refusedRequest("Placeholder text here is 1 to 200 sentences")},
        {"lorem 21p", refusedRequest("Placeholder text here is 1 to 20 paragraphs")},
        {"http 099", refusedRequest("HTTP status codes run from 100 to 599")},
        {"http 600", refusedRequest("HTTP status codes run from 100 to 599")},
        {"random 0", refusedRequest("One number means 1 to that number, so it has to be 1 or more")},
        {"random -3", refusedRequest("One number means 1 to that number, so it has to be 1 or more")},
        {"random 1 99999999999999999999",
            refusedRequest("Numbers here run from -9223372036854775808 to 9223372036854775807")},
        {"dice 101d6", refusedRequest("1 to 100 dice, each with 2 to 1000 sides")},
        {"dice 2d1", refusedRequest("1 to 100 dice, each with 2 to 1000 sides")},
    });
}

TEST(Generator, LeavesOtherTextToTheOtherEngines)
{
    expectReadings({
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"hello", std::nullopt},
        {"password x", std::nullopt},
        {"password 16 x", std::nullopt},
        {"password -5", std::nullopt},
        {"password \u0661\u0662", std::nullopt}, // digits of another script
        {"token", std::nullopt},
        {"uuid", std::nullopt},
        {"uuid 1 2", std::nullopt},
        {"nanoid 10 5 3", std::nullopt},
        {"camel", std::nullopt},
        {"camel CASE", std::nullopt},
        {"md5 x", std::nullopt},
        {"lorem", std::nullopt},
        {"lorem 5w", std::nullopt},
        {"lorem 5 lines", std::nullopt},
        {"now", std::nullopt},
        {"now later", std::nullopt},
        {"http 99", std::nullopt},
        {"http 1000", std::nullopt},
        {"random", std::nullopt},
        {"random 1 2 3", std::nullopt},
        {"random +5", std::nullopt},
        {"random --5", std::nullopt},
        {"dice 20", std::nullopt},
        {"dice 2d6d", std::nullopt},
        {"coin heads", std::nullopt},
        {"days", std::nullopt},
        {"chmod", std::nullopt},
        {"cidr", std::nullopt},
    });
}

TEST(Generator, IgnoresTextOf20000BytesOrMore)
{
    const QString longest = QStringLiteral("crc32 ") + QString(19999 - 6, u'a');
    EXPECT_TRUE(parsedRequest(longest).has_value());
    EXPECT_FALSE(parsedRequest(longest + u'a').has_value());
    // Counted in UTF-8 bytes: the keyword and 6665 three-byte characters make 20001.
    EXPECT_FALSE(parsedRequest(QStringLiteral("crc32 ") + QString(6665, u'\u20ac')).has_value());
}

TEST(Generator, TablesHoldTheirWords)
{
    EXPECT_EQ(Generator::words().size(), 25);
    EXPECT_TRUE(Generator::words().contains(QStringLiteral("guid")));
    EXPECT_FALSE(Generator::words().contains(QStringLiteral("uuid")));
    EXPECT_FALSE(Generator::words().contains(QStringLiteral("now")));
    EXPECT_EQ(Generator::hashNames().size(), 6);
    EXPECT_EQ(Generator::hashNames().value(QStringLiteral("crc-32")), Generator::HashKind::crc32);
    EXPECT_EQ(Generator::symbols().size(), 12);
    EXPECT_EQ(Generator::crockford().size(), 32);
    EXPECT_EQ(Generator::nanoidAlphabet().size(), 64);
    for (const QChar excluded : QStringLiteral("ILOU"))
        EXPECT_FALSE(Generator::crockford().contains(excluded));
}
