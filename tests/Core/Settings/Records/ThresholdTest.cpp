#include "Core/Settings/Records/Threshold.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using Core::Threshold;

namespace {

Threshold builtIn(const char* id)
{
    for (const Threshold& threshold : Threshold::defaults()) {
        if (threshold.id == QLatin1StringView(id))
            return threshold;
    }
    return {};
}

} // namespace

TEST(ThresholdTest, ValuesPrintInTheirUnit)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        Threshold::Unit unit;
        double value;
        const char* shown;
    } cases[] = {
        {Threshold::Unit::percent, 20, "20%"},
        {Threshold::Unit::percent, 19.5, "20%"},
        {Threshold::Unit::percent, 9.5, "10%"},
        {Threshold::Unit::percent, -0.5, "-1%"},
        {Threshold::Unit::celsius, 95, "95\u00B0C"},
        {Threshold::Unit::level, 1, "Caution"},
        {Threshold::Unit::level, 2.4, "Critical"},
        {Threshold::Unit::level, 7, "7"},
        // Past what a 64-bit integer holds, or not a number at all.
        {Threshold::Unit::percent, std::nan(""), "\u2014"},
        {Threshold::Unit::percent, 1e19, "\u2014"},
        {Threshold::Unit::percent, 9223372036854775808.0, "\u2014"},
        {Threshold::Unit::percent, -9223372036854775808.0, "-9223372036854775808%"},
        {Threshold::Unit::level, -infinity, "\u2014"},
        {Threshold::Unit::celsius, infinity, "\u2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Threshold::format(c.unit, c.value), QString::fromUtf8(c.shown)) << c.value;
}

TEST(ThresholdTest, SummariesDurationsAndMessages)
{
    QStringList summaries;
    for (const Threshold& threshold : Threshold::defaults())
        summaries.append(threshold.summary());
    EXPECT_EQ(summaries, (QStringList{"Below 20%", "Below 10%", "Critical", "Above 90% for 5 minutes",
                                      QString::fromUtf8("Above 95\u00B0C"), "Below 20%"}));

    Threshold noWait = builtIn("cpu.high");
    noWait.duration = 0;
    EXPECT_EQ(noWait.summary(), "Above 90%") << "a duration of none is not shown";

    EXPECT_EQ(Threshold::durationLabel(60), "1 minute");
    EXPECT_EQ(Threshold::durationLabel(89), "1 minute");
    EXPECT_EQ(Threshold::durationLabel(90), "2 minutes");
    EXPECT_EQ(Threshold::durationLabel(20), "0 minutes");
    EXPECT_EQ(Threshold::durationLabel(std::nan("")), QString::fromUtf8("\u2014"));

    EXPECT_EQ(builtIn("disk.free").message(7.6), "Now 8%, under 10%.");
    EXPECT_EQ(builtIn("memory.pressure").message(2), "Memory pressure is critical.");
    EXPECT_EQ(builtIn("temperature.high").message(97), QString::fromUtf8("Now 97\u00B0C, over 95\u00B0C."));
    EXPECT_EQ(builtIn("temperature.high").title, "The computer is running hot");
}

TEST(ThresholdTest, ARecordWithAFieldOfTheWrongKindIsRefused)
{
    const QJsonObject whole{{"id", "cpu.high"},       {"title", "Busy"},  {"isEnabled", true}, {"value", 80},
                            {"direction", "above"}, {"hysteresis", 5}, {"cooldown", 60},    {"unit", "percent"}};
    ASSERT_TRUE(Threshold::fromJson(whole));
    QJsonObject nullDuration = whole;
    nullDuration.insert("duration", QJsonValue::Null);
    ASSERT_TRUE(Threshold::fromJson(nullDuration));
    EXPECT_EQ(Threshold::fromJson(nullDuration)->duration, std::nullopt);

    const QList<std::pair<const char*, QJsonValue>> wrong{
        {"id", 1},        {"title", QJsonValue::Null}, {"isEnabled", "yes"}, {"value", "80"},     {"direction", 1},
        {"hysteresis", true}, {"cooldown", "60"},    {"unit", "kelvin"},   {"duration", "60"},
    };
    for (const auto& [key, value] : wrong) {
        QJsonObject broken = whole;
        broken.insert(key, value);
        EXPECT_FALSE(Threshold::fromJson(broken)) << key;
    }
}

TEST(ThresholdTest, CategoryAndSymbolFollowTheId)
{
    EXPECT_EQ(builtIn("battery.low").category(), "Battery");
    EXPECT_EQ(builtIn("battery.low").symbol(), "battery.25");
    EXPECT_EQ(builtIn("bluetooth.low").category(), "Bluetooth accessories");
    EXPECT_EQ(builtIn("memory.pressure").symbol(), "memorychip");
    Threshold copy = builtIn("bluetooth.low");
    copy.id = QStringLiteral("bluetooth.low/ABC");
    EXPECT_EQ(copy.category(), "Other");
    EXPECT_EQ(copy.symbol(), "bell");
}
