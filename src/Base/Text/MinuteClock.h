#pragma once

#include <QLocale>
#include <QString>

namespace Base {

// The locale's own short clock format to the minute: its seconds dropped,
// which some locales' short format keeps (the C locale's "HH:mm:ss").
QString minuteClockFormat(const QLocale& locale);

} // namespace Base
