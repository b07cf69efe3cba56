#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Answers/JsonWebToken.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using Features::Palette::DevTool;
using Features::Palette::JsonWebToken;

namespace {

QString tokenSegment(const QByteArray& json)
{
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString tokenOf(const QByteArray& header, const QByteArray& payload, const QString& signature = QStringLiteral("c2ln"))
{
    return tokenSegment(header) + u'.' + tokenSegment(payload) + u'.' + signature;
}

const QByteArray plainHeader = R"({"alg":"HS256","typ":"JWT"})";
const QByteArray plainPayload = R"({"sub":"1234567890","name":"Jo","iat":1516239022,"exp":1516242622.5})";

} // namespace

TEST(JsonWebToken, DecodesHeaderPayloadAndTimes)
{
    const auto token = JsonWebToken::decode(tokenOf(plainHeader, plainPayload));
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->header, QString::fromLatin1(plainHeader));
    EXPECT_EQ(token->payload, QString::fromLatin1(plainPayload));
    EXPECT_EQ(token->algorithm, QStringLiteral("HS256"));
    EXPECT_EQ(token->issuedAt, QDateTime::fromSecsSinceEpoch(1516239022, QTimeZone::utc()));
    EXPECT_EQ(token->expiresAt->toMSecsSinceEpoch(), 1516242622500);
}

TEST(JsonWebToken, ReadsWhatTheTokenHoldsAndInventsNothing)
{
    const struct {
        const char* name;
        QByteArray header;
        QByteArray payload;
        bool decodes;
        bool hasAlgorithm;
        bool hasIssuedAt;
        bool hasExpiry;
    } cases[] = {
        {"alg as a number", R"({"alg":5})", R"({})", true, false, false, false},
        {"no alg", R"({"typ":"JWT"})", R"({})", false, false, false, false},
        {"iat as a string", plainHeader, R"({"iat":"1516239022"})", true, true, false, false},
        {"exp far past any date", plainHeader, R"({"exp":1e300,"iat":-1e300})", true, true, false, false},
        {"the first and last second of the years read", plainHeader, R"({"iat":-62135596800,"exp":253402300799})", true,
         true, true, true},
        {"a segment with a '-' and two pads left out", plainHeader, R"({"sub":">>>"})", true, true, false, false},
        {"a segment with a '_'", plainHeader, R"({"sub":"??>"})", true, true, false, false},
        {"payload an array", plainHeader, R"([1,2])", false, false, false, false},
        {"header an array", R"(["alg"])", R"({})", false, false, false, false},
        {"payload not JSON", plainHeader, "not json", false, false, false, false},
        {"payload not UTF-8", plainHeader, "{\"a\":\"\xff\"}", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto token = JsonWebToken::decode(tokenOf(c.header, c.payload));
        ASSERT_EQ(token.has_value(), c.decodes);
        if (!token)
            continue;
        EXPECT_EQ(token->algorithm.has_value(), c.hasAlgorithm);
        EXPECT_EQ(token->issuedAt.has_value(), c.hasIssuedAt);
        EXPECT_EQ(token->expiresAt.has_value(), c.hasExpiry);
    }
}

TEST(JsonWebToken, NeedsThreeSegmentsOfStrictBase64Url)
{
    const QString header = tokenSegment(plainHeader);
    const QString payload = tokenSegment(plainPayload);
    EXPECT_TRUE(JsonWebToken::decode(header + u'.' + payload + u'.').has_value());
    EXPECT_TRUE(JsonWebToken::decode(QStringLiteral(" \t") + header + u'.' + payload + QStringLiteral(".sig\t ")).has_value());
    EXPECT_TRUE(JsonWebToken::decode(header + u'.' + payload + QStringLiteral(".not\nbase64!")).has_value());
    EXPECT_FALSE(JsonWebToken::decode(header + u'.' + payload).has_value());
    EXPECT_FALSE(JsonWebToken::decode(header + u'.' + payload + QStringLiteral(".a.b")).has_value());
    EXPECT_FALSE(JsonWebToken::decode(u'.' + payload + QStringLiteral(".sig")).has_value());
    EXPECT_FALSE(JsonWebToken::decode(header.left(10) + u'\n' + header.mid(10) + u'.' + payload + QStringLiteral(".sig")).has_value());
    EXPECT_FALSE(JsonWebToken::decode(header + QStringLiteral("*.") + payload + QStringLiteral(".sig")).has_value());
    EXPECT_FALSE(JsonWebToken::decode(header + QStringLiteral("a.") + payload + QStringLiteral(".sig")).has_value()); // one byte short of a quantum
}

TEST(JsonWebToken, IsFoundByTheDeveloperToolsWithOrWithoutItsPrefix)
{
    const QString token = tokenOf(plainHeader, plainPayload);
    const QTimeZone zone = QTimeZone::utc();
    for (const QString& text : {token, QStringLiteral("jwt ") + token, QStringLiteral("JWT ") + token,
             QStringLiteral("Jwt ") + token, QStringLiteral("\n ") + token + QStringLiteral(" \n")}) {
        const auto reading = DevTool::parse(text, zone);
        ASSERT_TRUE(reading && reading->as<DevTool::Token>()) << text.toStdString();
        EXPECT_EQ(reading->as<DevTool::Token>()->token.algorithm, QStringLiteral("HS256"));
    }
    EXPECT_FALSE(DevTool::parse(QStringLiteral("jwt  ") + token.left(5), zone).has_value());
    // A prefix without a token leaves the whole text to the other readings.
    EXPECT_FALSE(DevTool::parse(QStringLiteral("jwt uuid"), zone).has_value());
    EXPECT_FALSE(JsonWebToken::unverifiedNote().isEmpty());
}
