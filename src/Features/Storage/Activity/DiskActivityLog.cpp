#include "Features/Storage/Activity/DiskActivityLog.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Core/Settings/JsonRecords.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <future>

namespace Features::Storage {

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
    , m_filePath(std::move(filePath))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.disk-activity")))
{
    Base::AtomicFile::removeStaleTemporaries(m_filePath);
    load();
}

DiskActivityLog::~DiskActivityLog() = default;

QString DiskActivityLog::defaultFilePath()
{
    return QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("disk-activity.json"));
}

void DiskActivityLog::load()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    auto decoded = decode(bytes);
    if (decoded) {
        m_events = std::move(decoded).value();
        return;
    }
    // A fixed ".corrupt" name could already be taken; then the next save
    // would replace the person's history. The move-aside name is always new.
    const auto aside = Base::AtomicFile::moveAside(m_filePath);
    if (!aside)
        Base::Log::storage().error("Could not move the unreadable activity log aside: {}", Base::pub(aside.error()));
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
    m_queue->async([events = m_events, path = m_filePath] {
        const auto written = Base::AtomicFile::write(path, encode(events), Base::ApplicationSupport::ownerReadWrite);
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

} // namespace Features::Storage
