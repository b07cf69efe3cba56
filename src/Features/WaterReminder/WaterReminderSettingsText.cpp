#include "Features/WaterReminder/WaterReminderSettingsText.h"

#include "Base/Text/MinuteClock.h"

#include <QLocale>
#include <QTime>

namespace Features::WaterReminder {

QString WaterReminderSettingsText::intervalTitle(int minutes)
{
    switch (minutes) {
    case 60:
        return QStringLiteral("1 hour");
    case 90:
        return QStringLiteral("1 hour 30 minutes");
    case 120:
        return QStringLiteral("2 hours");
    default:
        return QString::number(minutes) + QStringLiteral(" minutes");
    }
}

QString WaterReminderSettingsText::hourTitle(int hour)
{
    const QTime time(hour, 0);
    if (!time.isValid())
        return QString::number(hour) + QStringLiteral(":00");
    const QLocale locale;
    return locale.toString(time, Base::minuteClockFormat(locale));
}

QString WaterReminderSettingsText::footer(int startHour, int endHour)
{
    QString note = QStringLiteral(
        "A small figure walks in from the left of the screen, drinks a glass of water and walks off to the right. Click it "
        "to send it on its way; right click it for Not Now and Snooze. Nothing is counted or kept. It stays away during a "
        "call, a full-screen app, presentation mode and keyboard cleaning, and while nobody has touched the computer for "
        "five minutes. With animations switched off in the desktop's settings it fades in and out without walking. Show "
        "It Now is a preview.");
    if (startHour == endHour)
        note += QStringLiteral(" The same hour for both means all day.");
    else if (endHour < startHour)
        note += QStringLiteral(" These hours run past midnight.");
    return note;
}

} // namespace Features::WaterReminder
