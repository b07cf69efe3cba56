#include "Base/Text/MinuteClock.h"

#include <QTime>

#include <gtest/gtest.h>

// A clock to the minute in every locale: the seconds some short formats keep
// go, with what parts them from the minutes.
TEST(MinuteClock, DropsTheSecondsOfTheLocalesShortFormat)
{
    const QTime nine(9, 0, 0);
    for (const char* name : {"C", "en_US", "de_DE", "fi_FI"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const QString shown = locale.toString(nine, Base::minuteClockFormat(locale));
        EXPECT_FALSE(shown.contains(QStringLiteral("00:00")) || shown.contains(QStringLiteral("00.00"))) << name << " " << shown.toStdString();
        EXPECT_TRUE(shown.contains(u'9')) << name;
    }
    EXPECT_EQ(QLocale::c().toString(nine, Base::minuteClockFormat(QLocale::c())), QStringLiteral("09:00"));
}
