#include "Features/Palette/Answers/UnitConversion.h"

#include <gtest/gtest.h>

using Features::Palette::UnitConversion;

namespace {

// "display unit", or "none".
std::string convertedText(const char* text)
{
    const auto answer = UnitConversion::evaluate(QString::fromUtf8(text));
    if (!answer)
        return "none";
    return (answer->value.display() + QLatin1Char(' ') + answer->unitName).toStdString();
}

} // namespace

TEST(UnitConversion, ConvertsWithinEachKind)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"5 km to mi", "3.10686 mi"},
        {"1 mi to km", "1.60934 km"},
        {"100 km to m", "100,000 m"},
        {"100 °F in °C", "37.7778 °C"},
        {"-40 c to f", "-40 °F"},
        {"0 K to C", "-273.15 °C"},
        {"1 GiB to MB", "1,073.74 MB"},
        {"1 MB to Mb", "8 Mb"},
        {"1 kb to Kb", "8 Kb"},
        {"1 week to days", "7 days"},
        {"2 cups = ml", "473.176 ml"},
        {"1 acre to m2", "4,046.86 m²"},
        {"1 sq ft to m²", "0.092903 m²"},
        {"5km to mi", "3.10686 mi"},
        {"5 KM TO MI", "3.10686 mi"},
        {"5 in to cm", "12.7 cm"},
        {"1 in in cm", "2.54 cm"},
        {"12 \" to ft", "1 ft"},
        {"1 fl oz as ml", "29.5735 ml"},
        {"60 mph to km/h", "96.5606 km/h"},
        {"1,000 m to km", "1 km"},
        {"12,345,678.5 mm to km", "12.3457 km"},
        {"1 h to min", "60 min"},
        {"1 stone to lb", "14 lb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedText(c.text), c.expected) << c.text;
}

TEST(UnitConversion, KeepsTheTypedQueryAndTheRawAmount)
{
    const auto answer = UnitConversion::evaluate(QStringLiteral("  5 KM to mi\t"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->source, QStringLiteral("5 KM to mi"));
    EXPECT_EQ(answer->value.plain(), QStringLiteral("3.10686"));
    EXPECT_EQ(UnitConversion::evaluate(QStringLiteral("100 km to m"))->value.plain(), QStringLiteral("100000"));
}

TEST(UnitConversion, DeclinesWhatItCannotConvert)
{
    for (const char* text : {"5 m to m", "5 metres to meters", "5 kg to km", "5 m to", "to km", "1,00 m to km",
                             "1000,000 m to km", ",000 m to km", "1.000,5 m to km", "- m to km", "1.2.3 m to km",
                             "5 MBIT to Kb", "5 furlongs to m", "five m to km", "5 m from km", "5 m\tto km",
                             "٥ m to km"}) {
        EXPECT_EQ(convertedText(text), "none") << text;
    }
    // At most 80 characters, counted after trimming.
    const auto padded = [](int spaces) { return QStringLiteral("5 km to") + QString(spaces, QLatin1Char(' ')) + QStringLiteral("mi"); };
    ASSERT_EQ(padded(71).size(), 80);
    EXPECT_TRUE(UnitConversion::evaluate(padded(71)));
    EXPECT_FALSE(UnitConversion::evaluate(padded(72)));
    EXPECT_TRUE(UnitConversion::evaluate(QStringLiteral("   ") + padded(71)));
}
