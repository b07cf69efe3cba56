#include "Base/Text/ReferenceDate.h"

#include <QTimeZone>

#include <cmath>

namespace Base {

namespace {

const QDateTime& theReferenceDate()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}

} // namespace

double ReferenceDate::secondsSince(const QDateTime& date)
{
    return double(theReferenceDate().msecsTo(date)) / 1000.0;
}

std::optional<QDateTime> ReferenceDate::fromSeconds(double seconds)
{
    constexpr double limit = 1.0e11;
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit)
        return std::nullopt;
    return theReferenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

} // namespace Base
