#include "Features/Storage/Activity/ActivityPageTexts.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Features::Storage {

namespace {

QString unitsAgo(qint64 count, const char* unit)
{
    const QString words = QString::number(count) + u' ' + QString::fromLatin1(unit) + (count == 1 ? QString() : QStringLiteral("s"));
    return words;
}

qint64 changeOf(const StorageChange& change)
{
    return *change.after - *change.before;
}

} // namespace

QString ActivityPageTexts::WeekBar::id() const
{
    return QString::number(double(week.toMSecsSinceEpoch()) / 1000.0, 'g', 17) + Core::DiskActivityEvent::kindText(kind);
}

QString ActivityPageTexts::seconds(double duration)
{
    if (!std::isfinite(duration) || std::fabs(duration) > 1e15)
        return QStringLiteral("—");
    if (duration < 10)
        return Base::FixedDecimals::text(duration, 1) + QStringLiteral(" s");
    return QString::number(qint64(std::round(duration))) + QStringLiteral(" s");
}

QString ActivityPageTexts::relative(const QDateTime& date, const QDateTime& now)
{
    const qint64 difference = date.secsTo(now);
    const qint64 span = std::abs(difference);
    QString words;
    if (span < 60)
        return QStringLiteral("now");
    if (span < 3600)
        words = unitsAgo(span / 60, "minute");
    else if (span < 86400)
        words = unitsAgo(span / 3600, "hour");
    else if (span < 7 * 86400)
        words = unitsAgo(span / 86400, "day");
    else if (span < 30 * 86400)
        words = unitsAgo(span / (7 * 86400), "week");
    else if (span < 365 * 86400)
        words = unitsAgo(span / (30 * 86400), "month");
    else
        words = unitsAgo(span / (365 * 86400), "year");
    return difference > 0 ? words + QStringLiteral(" ago") : QStringLiteral("in ") + words;
}

QString ActivityPageTexts::lastScanText(const Core::DiskActivityEvent& scan, const QDateTime& now)
{
    QString text = QStringLiteral("Last scan ") + relative(scan.date, now);
    if (scan.duration)
        text += QStringLiteral(", ") + seconds(*scan.duration);
    return text;
}

QString ActivityPageTexts::size(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes)));
}

QString ActivityPageTexts::subtitle(qint64 totalGivenBack)
{
    if (totalGivenBack < 1)
        return QStringLiteral("Nothing moved to the Trash yet");
    return size(totalGivenBack) + QStringLiteral(" moved to the Trash");
}

QString ActivityPageTexts::counted(qint64 count, const QString& one, const QString& many)
{
    return count == 1 ? one : many;
}

QString ActivityPageTexts::thisMonthText(qint64 bytes)
{
    return bytes < 1 ? QStringLiteral("Nothing yet this month") : QStringLiteral("+") + size(bytes) + QStringLiteral(" this month");
}

QString ActivityPageTexts::smallerCopiesText(qint64 count)
{
    return count == 1 ? QStringLiteral("1 smaller copy made") : QString::number(count) + QStringLiteral(" smaller copies made");
}

QString ActivityPageTexts::sinceText(const QList<Core::DiskActivityEvent>& events)
{
    std::optional<QDateTime> earliest;
    for (const Core::DiskActivityEvent& event : events) {
        if (event.givesBack() && (!earliest || event.date < *earliest))
            earliest = event.date;
    }
    if (!earliest)
        return QStringLiteral("Space returns when the Trash is emptied");
    return QStringLiteral("Since ") + QLocale().toString(earliest->date(), QStringLiteral("MMMM yyyy"));
}

QList<ActivityPageTexts::WeekBar> ActivityPageTexts::weekBars(const QList<Core::DiskActivityLog::Week>& weeks)
{
    QList<WeekBar> bars;
    for (const Core::DiskActivityLog::Week& week : weeks) {
        for (const auto kind : {Core::DiskActivityEvent::Kind::cleanup, Core::DiskActivityEvent::Kind::uninstall}) {
            const qint64 bytes = week.byKind.value(kind);
            if (bytes >= 1)
                bars.append({week.start, kind, bytes});
        }
    }
    return bars;
}

QString ActivityPageTexts::weekLabel(const QDateTime& week, const std::optional<QDateTime>& currentWeek)
{
    if (currentWeek && week == *currentWeek)
        return QStringLiteral("This week");
    return QLocale().toString(week.date(), QStringLiteral("MMM d"));
}

QString ActivityPageTexts::dayTitle(const QDateTime& day, const QDateTime& now)
{
    const QDate date = day.toTimeZone(now.timeZone()).date();
    if (date == now.date())
        return QStringLiteral("Today");
    if (date == now.date().addDays(-1))
        return QStringLiteral("Yesterday");
    return QLocale().toString(date, QStringLiteral("dddd d MMMM"));
}

QString ActivityPageTexts::eventSubtitle(const Core::DiskActivityEvent& event)
{
    switch (event.kind) {
    case Core::DiskActivityEvent::Kind::scan: {
        QString text = event.summary.isEmpty() ? QStringLiteral("Measured") : event.summary;
        if (event.duration)
            text += QStringLiteral(", ") + seconds(*event.duration);
        return text;
    }
    case Core::DiskActivityEvent::Kind::uninstall: return QStringLiteral("Moved to the Trash");
    case Core::DiskActivityEvent::Kind::cleanup:
    case Core::DiskActivityEvent::Kind::compress: return event.summary;
    }
    return event.summary;
}

QString ActivityPageTexts::deltaText(const StorageChange& change)
{
    const qint64 difference = changeOf(change);
    if (difference > 0)
        return QStringLiteral("+") + size(difference);
    // The negation of the smallest 64-bit number does not fit.
    const qint64 shrunk = difference == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -difference;
    return QStringLiteral("-") + size(shrunk);
}

ActivityPageTexts::Snapshots ActivityPageTexts::snapshots(int kept, const std::optional<QDateTime>& previous,
                                                          const QList<StorageChange>& changes)
{
    Snapshots card;
    if (kept > 0)
        card.badge = QString::number(kept) + QStringLiteral(" kept");
    if (!previous) {
        card.message = kept == 0
            ? QStringLiteral("Each scan in Cleanup keeps a snapshot of the sizes it found, at most one an hour. After the "
                             "second, this shows which places grew and which shrank.")
            : QStringLiteral("One snapshot so far. After the next scan, at least an hour from now, this shows which places "
                             "grew and which shrank.");
        return card;
    }
    card.since = QStringLiteral("Since the scan of ") + QLocale().toString(*previous, QLocale::ShortFormat);
    for (const StorageChange& change : changes) {
        if (!change.before || !change.after)
            continue;
        const qint64 difference = changeOf(change);
        if (difference > 0 && card.grew.size() < changesPerList)
            card.grew.append(change);
        else if (difference < 0 && card.shrank.size() < changesPerList)
            card.shrank.append(change);
    }
    if (card.grew.isEmpty() && card.shrank.isEmpty())
        card.message = QStringLiteral("Nothing grew or shrank.");
    return card;
}

QColor ActivityPageTexts::kindColour(Core::DiskActivityEvent::Kind kind)
{
    switch (kind) {
    case Core::DiskActivityEvent::Kind::cleanup: return QColor(0x34, 0xc7, 0x59);
    case Core::DiskActivityEvent::Kind::uninstall: return QColor(0xff, 0x2d, 0x55);
    case Core::DiskActivityEvent::Kind::compress: return QColor(0x00, 0x7a, 0xff);
    case Core::DiskActivityEvent::Kind::scan: return QColor(0x8e, 0x8e, 0x93);
    }
    return {};
}

QString ActivityPageTexts::kindSymbol(Core::DiskActivityEvent::Kind kind)
{
    switch (kind) {
    case Core::DiskActivityEvent::Kind::cleanup: return QStringLiteral("wind");
    case Core::DiskActivityEvent::Kind::uninstall: return QStringLiteral("trash");
    case Core::DiskActivityEvent::Kind::compress: return QStringLiteral("archivebox");
    case Core::DiskActivityEvent::Kind::scan: return QStringLiteral("magnifyingglass");
    }
    return {};
}

} // namespace Features::Storage
