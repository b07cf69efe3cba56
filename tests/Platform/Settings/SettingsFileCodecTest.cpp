#include "Platform/Settings/SettingsFileCodec.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using Platform::SettingsValue;
using Platform::Linux::SettingsFileCodec;

TEST(SettingsFileCodec, DatesKeepTheWholeRangeTheFileHolds)
{
    const QList<QDateTime> dates{
        QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(1933, 11, 25), QTime(12, 30, 15, 250), Qt::UTC),
        QDateTime(QDate(2069, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
        QDateTime(QDate(2070, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(2200, 6, 15), QTime(8, 0, 0, 1), Qt::UTC),
    };
    SettingsValue::Dictionary values;
    for (const QDateTime& date : dates)
        values.insert(date.toString(Qt::ISODateWithMs), date);
    // The same date twice, and one nested, travel as well.
    values.insert(QStringLiteral("again"), dates.last());
    values.insert(QStringLiteral("nested"), SettingsValue::Array{dates.first()});

    const std::optional<SettingsValue::Dictionary> decoded = SettingsFileCodec::decode(*SettingsFileCodec::encode(values));
    ASSERT_TRUE(decoded);
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        EXPECT_EQ(decoded->value(entry.key(), false), entry.value()) << qPrintable(entry.key());
}

TEST(SettingsFileCodec, ADateIsReadUpToItsFarthestSecondAndTheFileNotPastIt)
{
    // 1000 seconds after the format's reference date, as the file holds it.
    const QDateTime date = QDateTime(QDate(2001, 1, 1), QTime(0, 16, 40), Qt::UTC);
    const QByteArray encoded = *SettingsFileCodec::encode({{QStringLiteral("d"), date}});
    const QByteArray held = QByteArray::fromHex("33408f400000000000");
    ASSERT_EQ(encoded.count(held), 1);
    const auto withSeconds = [&](double seconds) {
        QByteArray big(8, '\0');
        qToBigEndian(seconds, big.data());
        return SettingsFileCodec::decode(QByteArray(encoded).replace(held, '\x33' + big));
    };
    const std::optional<SettingsValue::Dictionary> farthest = withSeconds(1e14);
    ASSERT_TRUE(farthest);
    EXPECT_EQ(farthest->value(QStringLiteral("d"), false),
              SettingsValue(QDateTime::fromMSecsSinceEpoch(qint64(1e17) + 978307200000, Qt::UTC)));
    EXPECT_FALSE(withSeconds(-1e15));
    EXPECT_FALSE(withSeconds(std::nextafter(1e14, 2e14)));
}

TEST(SettingsFileCodec, TheTextFormReadsBackAndNestsAsDeepAsTheReaderGoes)
{
    const SettingsValue::Dictionary values{{QStringLiteral("name"), QStringLiteral("value")}, {QStringLiteral("count"), 3}};
    const Base::Result<QByteArray> text = SettingsFileCodec::encodeXml(values);
    ASSERT_TRUE(text);
    EXPECT_EQ(SettingsFileCodec::decode(*text), values);
    EXPECT_FALSE(SettingsFileCodec::encodeXml({{QStringLiteral("name"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")}}));

    // Sixty-four values deep is read; one more is no file of ours.
    const auto nested = [](int depth) {
        SettingsValue value = 1;
        for (int level = 1; level < depth; ++level)
            value = SettingsValue::Array{value};
        return SettingsFileCodec::decode(*SettingsFileCodec::encodeXml({{QStringLiteral("deep"), value}}));
    };
    EXPECT_TRUE(nested(64));
    EXPECT_FALSE(nested(65));
}
