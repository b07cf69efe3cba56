#include "Platform/Displays/DdcReply.h"
#include "Platform/Displays/DisplayEdid.h"
#include "Platform/Displays/GammaRamps.h"
#include "Support/EdidBytes.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using Platform::DdcLevel;
using Platform::DdcReply;
using Platform::DisplayEdid;
using Platform::GammaRamps;

TEST(DisplayEdid, ReadsMakerModelSerialAndNameAndKeysTheDisplay)
{
    const auto named = DisplayEdid::parse(edidBytes("DEL", 0xA0C4, 7, "DELL U2720Q"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->vendorLetters, QStringLiteral("DEL"));
    EXPECT_EQ(named->product, 0xA0C4);
    EXPECT_EQ(named->name, QStringLiteral("DELL U2720Q"));
    EXPECT_EQ(named->key(QStringLiteral("DP-1")), QStringLiteral("4268-41156-s7"));

    // Without a serial number the connector stands in for the unit.
    const auto unnamed = DisplayEdid::parse(edidBytes("GSM", 1, 0));
    ASSERT_TRUE(unnamed);
    EXPECT_TRUE(unnamed->name.isEmpty());
    EXPECT_EQ(unnamed->key(QStringLiteral("HDMI-2")), QString::number(unnamed->vendor) + QStringLiteral("-1-uHDMI-2"));
}

TEST(DisplayEdid, RefusesAShortBlockOrAWrongHeader)
{
    QByteArray wrongHeader = edidBytes("DEL", 1, 1);
    wrongHeader[7] = 1;
    EXPECT_FALSE(DisplayEdid::parse(edidBytes("DEL", 1, 1).left(127)));
    EXPECT_FALSE(DisplayEdid::parse(wrongHeader));
    EXPECT_FALSE(DisplayEdid::parse(QByteArray()));
}

// Each five bits of the maker code is a letter from 1 (A) to 26 (Z); a code
// with any other value names no maker.
TEST(DisplayEdid, MakerLettersRunFromAToZAndAnyOtherCodeNamesNone)
{
    const struct {
        uint16_t code;
        QString letters;
    } cases[] = {
        {1 << 10 | 26 << 5 | 1, QStringLiteral("AZA")},
        {26 << 10 | 1 << 5 | 26, QStringLiteral("ZAZ")},
        {0 << 10 | 1 << 5 | 1, QString()},
        {27 << 10 | 1 << 5 | 1, QString()},
        {1 << 10 | 1 << 5 | 27, QString()},
    };
    for (const auto& c : cases) {
        QByteArray block = edidBytes("AAA", 1, 1);
        block[8] = char(c.code >> 8);
        block[9] = char(c.code & 0xFF);
        const auto edid = DisplayEdid::parse(block);
        ASSERT_TRUE(edid) << c.code;
        EXPECT_EQ(edid->vendorLetters, c.letters) << c.code;
    }
}

// A name fills at most the descriptor's thirteen bytes, whatever the next
// descriptor starts with, and what is not printable ASCII shows as "?".
TEST(DisplayEdid, TheNameKeepsToItsDescriptorAndToPrintableCharacters)
{
    QByteArray full = edidBytes("DEL", 1, 1, "ABCDEFGHIJKLM");
    full[90] = 'X'; // a timing descriptor's first byte
    EXPECT_EQ(DisplayEdid::parse(full)->name, QStringLiteral("ABCDEFGHIJKLM"));
    EXPECT_EQ(DisplayEdid::parse(edidBytes("DEL", 1, 1, "A\x7f~ B\x1f"))->name, QStringLiteral("A?~ B?"));
}

TEST(DdcReply, KeepsOnlyAnswersAboutTheAskedFeatureWithinTheirMaximum)
{
    const struct {
        DdcReply reply;
        bool requireSupported;
        std::optional<DdcLevel> level;
    } cases[] = {
        {{0x10, 0, 100, 40}, false, DdcLevel{40, 100}},
        {{0x10, 0, 0, 0}, false, std::nullopt},
        {{0x10, 0, 100, 120}, false, std::nullopt},
        {{0x10, 0, 100, 100}, false, DdcLevel{100, 100}},
        {{0x62, 0, 100, 40}, false, std::nullopt},
        // Unsupported: accepted only when support is not required.
        {{0x10, 1, 100, 40}, false, DdcLevel{40, 100}},
        {{0x10, 1, 100, 40}, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reply.level(0x10, c.requireSupported), c.level) << int(c.reply.code) << " " << int(c.reply.result);
}

TEST(GammaRamps, LinearRampsEndAtTheCeilingAndRoundTripThroughTheRecord)
{
    const GammaRamps dimmed = GammaRamps::linear(256, 0.65);
    EXPECT_EQ(dimmed.red.front(), 0);
    EXPECT_EQ(dimmed.blue.back(), 42598);
    EXPECT_EQ(GammaRamps::fromJson(dimmed.toJson()), dimmed);

    QJsonObject shortGreen = dimmed.toJson();
    shortGreen.insert(QStringLiteral("green"), QJsonArray{1, 2});
    QJsonObject outOfRange = dimmed.toJson();
    outOfRange.insert(QStringLiteral("red"), QJsonArray{0, 70000});
    EXPECT_FALSE(GammaRamps::fromJson(shortGreen));
    EXPECT_FALSE(GammaRamps::fromJson(outOfRange));
}
