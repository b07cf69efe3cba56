#include "Platform/Settings/SettingsFileCodec.h"

#include <gtest/gtest.h>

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
