#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace Features::KeepAwake {

// The short texts keep-awake's callers show for a time left and an end.
class KeepAwakeLabels {
public:
    // "45s", "2m 30s" (under five minutes), "5m", "1h", "1h 30m".
    static QString duration(int seconds);
    // The short local clock time of `date`, without the day.
    static QString clock(const QDateTime& date, const QLocale& locale, const QTimeZone& zone);
};

} // namespace Features::KeepAwake
