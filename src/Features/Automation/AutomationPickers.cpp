#include "Features/Automation/AutomationPickers.h"

#include <algorithm>
#include <cmath>

#include <QTimeZone>

namespace Features::Automation {

QList<Core::LaunchableApp> AutomationPickers::apps(const QList<Core::LaunchableApp>& index)
{
    QList<Core::LaunchableApp> kept;
    for (const Core::LaunchableApp& app : index)
        if (app.desktopID && !app.desktopID->isEmpty())
            kept.append(app);
    return kept;
}

QStringList AutomationPickers::displays(const QStringList& names)
{
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

QList<int> AutomationPickers::toggled(QList<int> days, int day)
{
    if (days.contains(day)) {
        days.removeAll(day);
        return days;
    }
    days.append(day);
    std::sort(days.begin(), days.end());
    return days;
}

QStringList AutomationPickers::weekdaySymbols(const QLocale& locale)
{
    QStringList symbols;
    // Qt counts Monday as 1 and Sunday as 7.
    symbols.append(locale.standaloneDayName(7, QLocale::NarrowFormat));
    for (int day = 1; day <= 6; ++day)
        symbols.append(locale.standaloneDayName(day, QLocale::NarrowFormat));
    return symbols;
}

int AutomationPickers::roundedPercent(double value)
{
    return int(std::lround(value));
}

QTime AutomationPickers::clockTime(int minutes, const QDateTime& now)
{
    const int hour = minutes / 60;
    const int minute = minutes % 60;
    const QTime wanted(hour, minute);
    if (!wanted.isValid())
        return now.time();
    const QDateTime today(now.date(), wanted, now.timeZone());
    if (!today.isValid() || today.time() != wanted)
        return now.time();
    return wanted;
}

int AutomationPickers::minutes(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

std::optional<int> AutomationPickers::port(const QString& typed)
{
    QString kept;
    for (const QChar c : typed)
        if (c.isDigit())
            kept.append(c);
    if (kept.isEmpty() || kept.size() > 5)
        return std::nullopt;
    int value = 0;
    for (const QChar c : kept) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

QString AutomationPickers::keyword(const QString& typed)
{
    QString kept;
    for (const QChar c : typed.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            kept.append(c);
        if (kept.size() == 20)
            break;
    }
    return kept;
}

const QList<AutomationPickers::KeepAwakeChoice>& AutomationPickers::keepAwakeChoices()
{
    static const QList<KeepAwakeChoice> choices = [] {
        QList<KeepAwakeChoice> list{{QStringLiteral("Until switched off"), 0}};
        for (int minutes : {15, 30, 60, 120, 240, 480})
            list.append({keepAwakeLabel(minutes), minutes});
        return list;
    }();
    return choices;
}

QString AutomationPickers::keepAwakeLabel(int minutes)
{
    if (minutes <= 0)
        return QStringLiteral("Until switched off");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" minutes");
    if (minutes < 120)
        return QStringLiteral("1 hour");
    return QString::number(minutes / 60) + QStringLiteral(" hours");
}

} // namespace Features::Automation
