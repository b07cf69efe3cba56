#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <functional>

namespace Features::KeepAwake {

class KeepAwakeService;

// The typed "awake 90m" and "awake until 17:30": one row that keeps the
// computer awake for that long, or until the next such clock time. The
// display may still sleep meanwhile.
class KeepAwakeCommandSource : public Shell::PaletteSource {
public:
    struct Clock {
        std::function<QDateTime()> now;
        std::function<QTimeZone()> zone;
        std::function<QLocale()> locale;
    };

    // Without a clock, the system's time, zone and locale.
    explicit KeepAwakeCommandSource(KeepAwakeService& service, Clock clock = {});

    std::optional<Rows> answer(const QString& query) override;

    // The first moment after `now` whose local time is that hour and minute.
    static QDateTime nextTime(const QDateTime& now, int hour, int minute, const QTimeZone& zone);

private:
    Shell::Action forRow(int seconds);
    Shell::Action untilRow(const QDateTime& target, const QDateTime& now);

    KeepAwakeService& m_service;
    Clock m_clock;
};

} // namespace Features::KeepAwake
