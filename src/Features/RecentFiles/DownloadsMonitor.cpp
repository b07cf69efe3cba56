#include "Features/RecentFiles/DownloadsMonitor.h"

#include "Base/Threads/SerialQueue.h"
#include "Features/RecentFiles/DownloadProgressMerge.h"
#include "Features/RecentFiles/PartialDownloadScanner.h"
#include "Platform/Settings/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <chrono>

namespace Features::RecentFiles {

namespace {

double monitorSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString withLinksResolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The finished file beside the partial one, under the final name.
std::optional<QString> finishedFileBeside(const DownloadProgressItem& item)
{
    if (!item.finalName)
        return std::nullopt;
    const QString path = QFileInfo(item.id).path() + u'/' + *item.finalName;
    return QFileInfo::exists(path) ? std::optional(path) : std::nullopt;
}

} // namespace

const QString DownloadsMonitor::extraFolderKey = QStringLiteral("downloads.extraFolder");

DownloadsMonitor::DownloadsMonitor(Folders folders, Clock clock, Scan scan)
    : m_folders(std::move(folders))
    , m_clock(clock ? std::move(clock) : Clock(&monitorSeconds))
    , m_scan(scan ? std::move(scan) : Scan(&PartialDownloadScanner::scan))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.downloads.progress")))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &DownloadsMonitor::poll);
}

DownloadsMonitor::~DownloadsMonitor() = default;

DownloadsMonitor& DownloadsMonitor::shared(Platform::UserDefaults& settings)
{
    static DownloadsMonitor monitor([&settings] { return defaultFolders(settings); });
    return monitor;
}

QStringList DownloadsMonitor::defaultFolders(const Platform::UserDefaults& settings)
{
    return foldersFrom(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), settings.string(extraFolderKey));
}

QStringList DownloadsMonitor::foldersFrom(const QString& downloads, const std::optional<QString>& extraFolder)
{
    QStringList folders;
    if (!downloads.isEmpty())
        folders.append(withLinksResolved(downloads));
    if (extraFolder && !extraFolder->isEmpty()) {
        const QString extra = withLinksResolved(*extraFolder);
        if (!folders.contains(extra))
            folders.append(extra);
    }
    return folders;
}

void DownloadsMonitor::start()
{
    if (m_timer.isActive())
        return;
    m_timer.start();
    poll();
}

void DownloadsMonitor::stop()
{
    m_timer.stop();
    ++m_generation;
    m_inFlight = false;
    m_tracker = DownloadRateTracker();
    publish({});
}

void DownloadsMonitor::poll()
{
    if (m_inFlight)
        return;
    m_inFlight = true;
    const int generation = ++m_generation;
    QPointer<DownloadsMonitor> self(this);
    m_queue->async([self, scan = m_scan, folders = m_folders(), generation] {
        const QList<PartialDownloadScan> found = scan(folders);
        QMetaObject::invokeMethod(
            self.data(), [self, found, generation] {
                if (self)
                    self->receive(found, generation);
            },
            Qt::QueuedConnection);
    });
}

void DownloadsMonitor::receive(const QList<PartialDownloadScan>& scan, int generation)
{
    if (generation != m_generation)
        return;
    m_inFlight = false;
    publish(DownloadProgressMerge::merge(m_items, scan, m_tracker, m_clock(), &finishedFileBeside));
}

void DownloadsMonitor::publish(QList<DownloadProgressItem> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    emit itemsChanged();
}

} // namespace Features::RecentFiles
