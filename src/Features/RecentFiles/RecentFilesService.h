#pragma once

#include "Features/RecentFiles/RecentFile.h"
#include "Features/RecentFiles/RecentFileFilter.h"
#include "Features/RecentFiles/RecentFilesScanner.h"
#include "Features/RecentFiles/WatchedFolder.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Base {
class QueuedWork;
}

namespace Core {
class SettingsRules;
}

namespace Platform {
class FileOpeners;
}

namespace Features::RecentFiles {

class DirectoryWatcher;
class ScreenCaptureMarker;

// Keeps the person's newest screenshots, recordings and downloads: watches
// the folders, rescans on its own queue 0.4 s after the last change (one scan
// at a time, changes meanwhile folding into one more), applies the filter and
// publishes the matching files newest first. Renames, moves to the Trash and
// opens one file on request. GUI thread.
class RecentFilesService : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        std::function<QList<WatchedFolder>()> folders;
        std::function<std::optional<QString>()> downloadsPath; // links resolved
        std::function<bool(const QString& path)> moveToTrash;
        std::function<QDateTime()> now;
        int debounceMilliseconds = 400;
    };

    // Empty dependencies take the system's own.
    RecentFilesService(const Core::SettingsRules& settings, Platform::FileOpeners& openers, ScreenCaptureMarker& marker,
                       Dependencies dependencies);
    ~RecentFilesService() override;

    // How many files a scan keeps for this many shown.
    static int scanLimit(int shown);

    const QList<RecentFile>& files() const { return m_files; }
    const RecentFileFilter& filter() const { return m_filter; }
    void setFilter(const RecentFileFilter& filter);
    int hiddenByFilter() const { return m_hiddenByFilter; }
    const QList<WatchedFolder>& folders() const { return m_folders; }
    const QStringList& deniedFolders() const { return m_deniedFolders; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool isRunning() const { return !m_watchers.empty(); }

    void start();
    void stop();
    void refresh();

    bool rename(const RecentFile& file, const QString& name);
    bool moveToTrash(const RecentFile& file);
    // Desktop-file ids, the default first and only once.
    QStringList applications(const RecentFile& file) const;
    // An application's name as the desktop shows it.
    QString applicationName(const QString& applicationId) const;
    void open(const RecentFile& file, const QString& applicationId);
    // Orders the desktop's list with its default first.
    static QStringList defaultFirst(const QStringList& all, const std::optional<QString>& defaultApplication);

signals:
    void filesChanged();
    void deniedFoldersChanged();
    void lastErrorChanged();
    void filterChanged();

private:
    void scheduleRescan();
    void receive(const RecentFilesScanner::Result& result);
    void applyFilter();
    void setLastError(std::optional<QString> error);
    // How many files show (RecentFilesSettings).
    int shownCount() const;

    const Core::SettingsRules& m_settings;
    Platform::FileOpeners& m_openers;
    ScreenCaptureMarker& m_marker;
    Dependencies m_dependencies;
    QList<RecentFile> m_files;
    RecentFileFilter m_filter;
    int m_hiddenByFilter = 0;
    QList<WatchedFolder> m_folders;
    QStringList m_deniedFolders;
    std::optional<QString> m_lastError;
    QList<RecentFile> m_scanned;
    std::vector<std::unique_ptr<DirectoryWatcher>> m_watchers;
    QTimer m_rescan;
    bool m_rescanPending = false;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::RecentFiles
