#include "Platform/Log/JournalLogSink.h"

#include <algorithm>
#include <cstdio>
#include <syslog.h>
#include <unistd.h>
#include <systemd/sd-journal.h>

namespace Platform::Linux {

namespace {

constexpr qsizetype fallbackCapacity = 10000;

int priorityOf(Base::LogLevel level)
{
    switch (level) {
    case Base::LogLevel::debug: return LOG_DEBUG;
    case Base::LogLevel::info: return LOG_INFO;
    case Base::LogLevel::notice: return LOG_NOTICE;
    case Base::LogLevel::error: return LOG_ERR;
    case Base::LogLevel::fault: return LOG_CRIT;
    }
    return LOG_NOTICE;
}

Base::LogLevel levelOf(int priority)
{
    if (priority >= LOG_DEBUG)
        return Base::LogLevel::debug;
    if (priority == LOG_INFO)
        return Base::LogLevel::info;
    if (priority >= LOG_WARNING)
        return Base::LogLevel::notice;
    if (priority == LOG_ERR)
        return Base::LogLevel::error;
    return Base::LogLevel::fault;
}

QString field(sd_journal* journal, const char* name)
{
    const void* data = nullptr;
    size_t length = 0;
    if (sd_journal_get_data(journal, name, &data, &length) < 0)
        return {};
    const QByteArray raw(static_cast<const char*>(data), qsizetype(length));
    const qsizetype equals = raw.indexOf('=');
    return QString::fromUtf8(raw.mid(equals + 1));
}

} // namespace

// The journal library drops messages silently when journald is not running,
// so look for its socket first.
JournalLogSink::JournalLogSink()
    : m_journalReachable(::access("/run/systemd/journal/socket", W_OK) == 0)
{
}

void JournalLogSink::write(const Base::LogEntry& entry)
{
    if (m_journalReachable.load(std::memory_order_relaxed) && sendToJournal(entry))
        return;
    m_journalReachable.store(false, std::memory_order_relaxed);
    writeToStandardError(entry);
}

bool JournalLogSink::sendToJournal(const Base::LogEntry& entry)
{
    return sd_journal_send("MESSAGE=%s", entry.message.toUtf8().constData(),
                           "PRIORITY=%i", priorityOf(entry.level),
                           "SYSLOG_IDENTIFIER=tessary",
                           "TESSARY_SUBSYSTEM=%s", entry.subsystem.toUtf8().constData(),
                           "TESSARY_CATEGORY=%s", entry.category.toUtf8().constData(),
                           nullptr) >= 0;
}

void JournalLogSink::writeToStandardError(const Base::LogEntry& entry)
{
    QMutexLocker lock(&m_mutex);
    std::fprintf(stderr, "%s %s[%s] %s: %s\n",
                 entry.time.toString(Qt::ISODateWithMs).toUtf8().constData(),
                 entry.subsystem.toUtf8().constData(), entry.category.toUtf8().constData(),
                 Base::logLevelName(entry.level).toUtf8().constData(), entry.message.toUtf8().constData());
    m_fallbackEntries.append(entry);
    const QDateTime hourAgo = entry.time.addSecs(-3600);
    qsizetype stale = 0;
    while (stale < m_fallbackEntries.size()
           && (m_fallbackEntries[stale].time < hourAgo || m_fallbackEntries.size() - stale > fallbackCapacity))
        ++stale;
    m_fallbackEntries.remove(0, stale);
}

QList<Base::LogEntry> JournalLogSink::entriesSince(const QDateTime& since, qsizetype newestAtMost)
{
    QList<Base::LogEntry> entries = journalEntriesSince(since, newestAtMost);
    QMutexLocker lock(&m_mutex);
    for (const Base::LogEntry& entry : std::as_const(m_fallbackEntries)) {
        if (entry.time >= since)
            entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Base::LogEntry& a, const Base::LogEntry& b) { return a.time < b.time; });
    if (newestAtMost >= 0 && entries.size() > newestAtMost)
        entries.remove(0, entries.size() - newestAtMost);
    return entries;
}

// With a limit, read from the newest back, so that a busy hour costs only
// the entries kept.
QList<Base::LogEntry> JournalLogSink::journalEntriesSince(const QDateTime& since, qsizetype newestAtMost) const
{
    sd_journal* journal = nullptr;
    if (sd_journal_open(&journal, SD_JOURNAL_LOCAL_ONLY) < 0)
        return {};
    QList<Base::LogEntry> entries;
    sd_journal_add_match(journal, "SYSLOG_IDENTIFIER=tessary", 0);
    const uint64_t sinceMicroseconds = uint64_t(since.toMSecsSinceEpoch()) * 1000;
    const bool backwards = newestAtMost >= 0;
    if (backwards)
        sd_journal_seek_tail(journal);
    else
        sd_journal_seek_realtime_usec(journal, sinceMicroseconds);
    while ((!backwards || entries.size() < newestAtMost)
           && (backwards ? sd_journal_previous(journal) : sd_journal_next(journal)) > 0) {
        uint64_t microseconds = 0;
        sd_journal_get_realtime_usec(journal, &microseconds);
        if (microseconds < sinceMicroseconds) {
            if (backwards)
                break;
            continue;
        }
        Base::LogEntry entry;
        entry.time = QDateTime::fromMSecsSinceEpoch(qint64(microseconds / 1000));
        entry.subsystem = field(journal, "TESSARY_SUBSYSTEM");
        entry.category = field(journal, "TESSARY_CATEGORY");
        entry.level = levelOf(field(journal, "PRIORITY").toInt());
        entry.message = field(journal, "MESSAGE");
        entries.append(entry);
    }
    sd_journal_close(journal);
    if (backwards)
        std::reverse(entries.begin(), entries.end());
    return entries;
}

} // namespace Platform::Linux
