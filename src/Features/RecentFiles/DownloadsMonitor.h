#pragma once

#include "Features/RecentFiles/DownloadProgressItem.h"
#include "Features/RecentFiles/DownloadRateTracker.h"
#include "Features/RecentFiles/PartialDownloadScan.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Core {
class SettingsRules;
}

namespace Features::RecentFiles {

// Follows browser downloads in progress in the Downloads folder and one more
// folder of the person's, once a second while it runs: the scan on its own
// queue, one at a time; the list of downloads in progress, then the ones
// finished in the last 30 seconds, published on the GUI thread.
class DownloadsMonitor : public QObject {
    Q_OBJECT

public:
    // Asked afresh at every poll.
    using Folders = std::function<QStringList()>;
    using Scan = std::function<QList<PartialDownloadScan>(const QStringList& folders)>;
    // Seconds on a clock that does not go back.
    using Clock = std::function<double()>;

    explicit DownloadsMonitor(Folders folders, Clock clock = {}, Scan scan = {});
    ~DownloadsMonitor() override;

    // Downloads, then the person's extra folder (RecentFilesSettings), when it
    // is an existing folder by its absolute path, unless
    // it is Downloads itself; links resolved.
    static QStringList defaultFolders(const Core::SettingsRules& settings);
    static QStringList foldersFrom(const QString& downloads, const std::optional<QString>& extraFolder);

    const QList<DownloadProgressItem>& items() const { return m_items; }
    bool isRunning() const { return m_timer.isActive(); }

    void start();
    void stop();
    void poll();

signals:
    void itemsChanged();

private:
    void receive(const QList<PartialDownloadScan>& scan);
    void publish(QList<DownloadProgressItem> items);

    Folders m_folders;
    Clock m_clock;
    Scan m_scan;
    QTimer m_timer;
    QList<DownloadProgressItem> m_items;
    DownloadRateTracker m_tracker;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::RecentFiles
