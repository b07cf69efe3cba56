#include "Base/Text/ByteCountFormat.h"

#include <QLocale>

#include <array>
#include <cstdlib>
#include <cmath>

namespace Base {

namespace {

struct Unit {
    const char* name;
    int decimals;
};

constexpr std::array<Unit, 6> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};

} // namespace

QString ByteCountFormat::file(qint64 bytes)
{
    if (bytes > -1000 && bytes < 1000)
        return std::llabs(bytes) == 1 ? QStringLiteral("%1 byte").arg(bytes) : QStringLiteral("%1 bytes").arg(bytes);
    double value = double(bytes);
    for (size_t index = 0; index < units.size(); ++index) {
        value /= 1000.0;
        const double scale = std::pow(10.0, units[index].decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes round up to the next unit rather than to "1000 KB".
        if (std::fabs(rounded) < 1000.0 || index + 1 == units.size()) {
            QString number = QLocale::c().toString(rounded, 'f', units[index].decimals);
            if (number.contains(u'.')) {
                while (number.endsWith(u'0'))
                    number.chop(1);
                if (number.endsWith(u'.'))
                    number.chop(1);
            }
            return number + u' ' + QLatin1String(units[index].name);
        }
    }
    return {};
}

} // namespace Base
