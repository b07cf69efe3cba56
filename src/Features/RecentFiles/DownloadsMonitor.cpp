#include "Features/RecentFiles/DownloadsMonitor.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/RecentFiles/DownloadProgressMerge.h"
#include "Features/RecentFiles/PartialDownloadScanner.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/RecentFiles/WatchedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

namespace Features::RecentFiles {

namespace {

double monitorSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

DownloadsMonitor::DownloadsMonitor(Folders folders, Clock clock, Scan scan)
    : m_folders(std::move(folders))
    , m_clock(clock ? std::move(clock) : Clock(&monitorSeconds))
    , m_scan(scan ? std::move(scan) : Scan(&PartialDownloadScanner::scan))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.downloads.progress")))
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &DownloadsMonitor::poll);
}

DownloadsMonitor::~DownloadsMonitor() = default;

QStringList DownloadsMonitor::defaultFolders(const Core::SettingsRules& settings)
{
    return foldersFrom(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                       settings.read(RecentFilesSettings::extraDownloadsFolder));
}

QStringList DownloadsMonitor::foldersFrom(const QString& downloads, const std::optional<QString>& extraFolder)
{
    QStringList folders;
    if (!downloads.isEmpty())
        folders.append(WatchedFolder::at(downloads).url);
    // The stored path may come from an imported settings file: only an
    // existing folder named by its absolute path is watched.
    if (extraFolder && QDir::isAbsolutePath(*extraFolder) && QFileInfo(*extraFolder).isDir()) {
        const QString extra = WatchedFolder::at(*extraFolder).url;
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
    m_work->cancel();
    m_tracker = DownloadRateTracker();
    publish({});
}

void DownloadsMonitor::poll()
{
    if (m_work->isBusy())
        return;
    m_work->run([scan = m_scan, folders = m_folders()] { return scan(folders); },
                [this](const QList<PartialDownloadScan>& found) { receive(found); });
}

void DownloadsMonitor::receive(const QList<PartialDownloadScan>& scan)
{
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
