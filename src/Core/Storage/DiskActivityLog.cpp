#include "Core/Storage/DiskActivityLog.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Core/Settings/JsonRecords.h"

#include <QDir>
#include <QTimeZone>

#include <future>

namespace Core {

namespace {

QDateTime weekStartHolding(const QDateTime& moment, Qt::DayOfWeek firstDay, const QTimeZone& zone)
{
    const QDate day = moment.toTimeZone(zone).date();
    const int back = (day.dayOfWeek() - int(firstDay) + 7) % 7;
    return day.addDays(-back).startOfDay(zone);
}

} // namespace

DiskActivityLog::DiskActivityLog(QString filePath, QObject* parent)
    : QObject(parent)
    , m_file(std::move(filePath), largestFile, Base::Log::storage(), "Activity log unreadable: {}")
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.disk-activity")))
{
    load();
}

DiskActivityLog::~DiskActivityLog() = default;

QString DiskActivityLog::defaultFilePath()
{
    return QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("disk-activity.json"));
}

void DiskActivityLog::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return;
    auto decoded = decode(*bytes);
    if (decoded) {
        m_events = std::move(decoded).value();
        return;
    }
    m_file.keepAside(decoded.error());
}

void DiskActivityLog::record(const DiskActivityEvent& event)
{
    if (event.kind != DiskActivityEvent::Kind::scan && event.count <= 0)
        return;
    m_events.prepend(event);
    if (m_events.size() > eventLimit)
        m_events.resize(eventLimit);
    emit eventsChanged();
    save();
}

void DiskActivityLog::forget()
{
    m_events.clear();
    emit eventsChanged();
    save();
}

qint64 DiskActivityLog::totalGivenBack() const
{
    qint64 total = 0;
    for (const DiskActivityEvent& event : m_events) {
        if (event.givesBack())
            total += event.bytes;
    }
    return total;
}

void DiskActivityLog::save()
{
    // The queue goes before the file it writes.
    m_queue->async([events = m_events, &file = m_file] {
        const auto written = file.write(encode(events));
        if (!written)
            Base::Log::storage().error("Activity log write failed: {}", Base::pub(written.error()));
    });
}

void DiskActivityLog::waitForSaves()
{
    std::promise<void> done;
    auto finished = done.get_future();
    m_queue->async([&done] { done.set_value(); });
    finished.wait();
}

QList<DiskActivityLog::Week> DiskActivityLog::weekly(const QList<DiskActivityEvent>& events, int weeks,
                                                     const QDateTime& endingAt, Qt::DayOfWeek firstDayOfWeek,
                                                     const QTimeZone& zone)
{
    QList<Week> result;
    if (weeks <= 0 || !endingAt.isValid())
        return result;
    const QDateTime current = weekStartHolding(endingAt, firstDayOfWeek, zone);
    const QDate currentDay = current.toTimeZone(zone).date();
    for (int index = 0; index < weeks; ++index) {
        const QDate startDay = currentDay.addDays(7 * qint64(index - weeks + 1));
        const QDateTime start = startDay.startOfDay(zone);
        const QDateTime end = startDay.addDays(7).startOfDay(zone);
        Week week{start.isValid() ? start : current, {}};
        for (const DiskActivityEvent& event : events) {
            if (event.givesBack() && week.start <= event.date && event.date < end)
                week.byKind[event.kind] += event.bytes;
        }
        result.append(week);
    }
    return result;
}

Base::Result<QList<DiskActivityEvent>> DiskActivityLog::decode(const QByteArray& bytes)
{
    return Core::JsonRecords::decodeList<DiskActivityEvent>(bytes);
}

QByteArray DiskActivityLog::encode(const QList<DiskActivityEvent>& events)
{
    return Core::JsonRecords::encodeList(events);
}

} // namespace Core
