#include "Base/Text/MinuteClock.h"

#include <QRegularExpression>

namespace Base {

QString minuteClockFormat(const QLocale& locale)
{
    QString clock = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    clock.remove(seconds);
    return clock.trimmed();
}

} // namespace Base
