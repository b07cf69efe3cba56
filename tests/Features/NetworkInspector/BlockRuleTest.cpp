#include "Features/NetworkInspector/BlockRule.h"
#include "Features/NetworkInspector/BlockRuleSnapshot.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::BlockRule;

namespace {

BlockRule rule(const QString& pattern, std::optional<QString> app = std::nullopt)
{
    return BlockRule{QUuid::createUuid(), pattern, std::move(app), true};
}

} // namespace

TEST(BlockRule, ReadsThePatternTrimmedLowerCasedAndWithoutItsScheme)
{
    const BlockRule tracking = rule(QStringLiteral("  HTTPS://Ads.Example.com/Track "));
    EXPECT_EQ(tracking.host(), "ads.example.com");
    EXPECT_EQ(tracking.path(), "/track");
    EXPECT_TRUE(tracking.matches(QStringLiteral("ADS.EXAMPLE.COM"), QStringLiteral("/TRACK/pixel"), std::nullopt));
    EXPECT_FALSE(tracking.matches(QStringLiteral("ads.example.com"), std::nullopt, std::nullopt)) << "a tunnel";

    EXPECT_EQ(BlockRule::normalise(QStringLiteral("https://http://example.com")), "example.com");
    const BlockRule leadingSlash = rule(QStringLiteral("/ads"));
    EXPECT_EQ(leadingSlash.host(), "ads");
    EXPECT_EQ(leadingSlash.path(), "/ads");
    EXPECT_EQ(rule(QStringLiteral("example.com")).path(), std::nullopt);
}

TEST(BlockRule, MatchesTheHostAndEverySubdomainWithOrWithoutTheWildcard)
{
    for (const QString& pattern : {QStringLiteral("*.example.com"), QStringLiteral("example.com")}) {
        const BlockRule tried = rule(pattern);
        for (const QString& host : {QStringLiteral("example.com"), QStringLiteral("a.example.com"),
                                   QStringLiteral("a.b.example.com")})
            EXPECT_TRUE(tried.matches(host, QStringLiteral("/"), std::nullopt)) << pattern.toStdString() << host.toStdString();
        EXPECT_FALSE(tried.matches(QStringLiteral("xexample.com"), QStringLiteral("/"), std::nullopt));
    }
    const BlockRule ads = rule(QStringLiteral("example.com/ads"));
    for (const QString& path : {QStringLiteral("/ads"), QStringLiteral("/ADS/1"), QStringLiteral("/adsx")})
        EXPECT_TRUE(ads.matches(QStringLiteral("example.com"), path, std::nullopt)) << path.toStdString();
    EXPECT_FALSE(ads.matches(QStringLiteral("example.com"), QStringLiteral("/ad"), std::nullopt));
}

TEST(BlockRule, InvalidOrSwitchedOffRulesNeverMatch)
{
    for (const QString& pattern : {QStringLiteral("*"), QStringLiteral("*."), QString(), QStringLiteral("ex ample.com"),
                                  QStringLiteral("ex*ample.com"), QStringLiteral("*.*.com")}) {
        const BlockRule tried = rule(pattern);
        EXPECT_FALSE(tried.isValid()) << pattern.toStdString();
        EXPECT_FALSE(tried.matches(QStringLiteral("ex ample.com"), QStringLiteral("/"), std::nullopt));
    }
    EXPECT_TRUE(rule(QStringLiteral("*.example.com")).isValid());
    BlockRule off = rule(QStringLiteral("example.com"));
    off.isEnabled = false;
    EXPECT_FALSE(off.matches(QStringLiteral("example.com"), QStringLiteral("/"), std::nullopt));
}

TEST(BlockRule, AnAppNarrowsTheRuleToProcessesWhoseNameHoldsIt)
{
    const BlockRule fox = rule(QStringLiteral("example.com"), QStringLiteral("fox"));
    EXPECT_TRUE(fox.matches(QStringLiteral("example.com"), QStringLiteral("/"), QStringLiteral("FireFox-bin")));
    EXPECT_FALSE(fox.matches(QStringLiteral("example.com"), QStringLiteral("/"), QStringLiteral("curl")));
    EXPECT_FALSE(fox.matches(QStringLiteral("example.com"), QStringLiteral("/"), std::nullopt));
    EXPECT_TRUE(rule(QStringLiteral("example.com"), QString())
                    .matches(QStringLiteral("example.com"), QStringLiteral("/"), std::nullopt));
}

TEST(BlockRule, SummaryIsTheReadPatternWithItsApp)
{
    EXPECT_EQ(rule(QStringLiteral(" Example.com/Path "), QStringLiteral("Mail")).summary(), "example.com/path for Mail");
    EXPECT_EQ(rule(QStringLiteral(" Example.com/Path ")).summary(), "example.com/path");
    EXPECT_EQ(rule(QStringLiteral("example.com"), QString()).summary(), "example.com");
}

TEST(BlockRuleSnapshot, AnswersWithTheFirstMatchingRuleAndKnowsWhetherAnyNamesAnApp)
{
    Features::NetworkInspector::BlockRuleSnapshot snapshot;
    EXPECT_EQ(snapshot.firstMatch(QStringLiteral("a.example.com"), QStringLiteral("/ads"), std::nullopt), std::nullopt);
    BlockRule offWithApp = rule(QStringLiteral("example.com"), QStringLiteral("curl"));
    offWithApp.isEnabled = false;
    snapshot.set({offWithApp, rule(QStringLiteral("example.com")), rule(QStringLiteral("a.example.com/ads"))});
    EXPECT_EQ(snapshot.firstMatch(QStringLiteral("a.example.com"), QStringLiteral("/ads"), QStringLiteral("curl")),
              "example.com");
    EXPECT_FALSE(snapshot.hasAppRules()) << "the rule naming an app is off";
    snapshot.set({rule(QStringLiteral("example.com"), QStringLiteral("curl"))});
    EXPECT_TRUE(snapshot.hasAppRules());
}
