#include "Base/Text/WholePercent.h"

#include <cmath>

namespace Base {

long long WholePercent::of(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    // Rounded to nine places first: 0.145 × 100 is 14.4999… in binary, and
    // a person reading 0.145 expects 15.
    return std::llround(QString::number(fraction * 100, 'f', 9).toDouble());
}

QString WholePercent::text(double fraction)
{
    return QString::number(of(fraction)) + u'%';
}

} // namespace Base
