#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace Features::KeepAwake {

// The keep-awake card's arithmetic and texts over a clock and a time zone:
// the default end (the next whole hour), the end a chosen clock time stands
// for, the subtitle and the note beside the time chooser.
class KeepAwakeCardModel {
public:
    using Clock = std::function<QDateTime()>;

    struct Preset {
        QString label;
        QString spoken;
        double seconds;
    };
    static const QList<Preset>& presets();

    // Without a clock, the current time; without a zone, the system's.
    explicit KeepAwakeCardModel(Clock now = {}, std::optional<QTimeZone> zone = {}, QLocale locale = QLocale());

    QDateTime now() const { return m_now(); }
    // The first whole hour strictly after now; a skipped one gives the next
    // existing time, a repeated one the first of the two.
    QDateTime nextHour() const;
    // The next instant at that hour and minute, or none when it is less than
    // a minute away.
    std::optional<QDateTime> chosenEnd(QTime time) const;
    // "Under a minute away", "45m", "Tomorrow, 23h 59m".
    QString untilNote(QTime time) const;
    // The seconds "Start" gives the service, worked out once, as it is pressed.
    std::optional<double> startSeconds(QTime time) const;
    QString subtitle(bool isActive, std::optional<int> secondsRemaining, const std::optional<QDateTime>& endsAt,
                     bool allowsDisplaySleep) const;
    // The chosen time as the zone's clock shows it.
    QTime localTime(const QDateTime& instant) const;

    // Every instant at which the zone's clock shows `time` on `date`; for a
    // time the zone skips, the first instant after the skip.
    static QList<QDateTime> instantsOf(QDate date, QTime time, const QTimeZone& zone);

private:
    Clock m_now;
    QTimeZone m_zone;
    QLocale m_locale;
};

} // namespace Features::KeepAwake
