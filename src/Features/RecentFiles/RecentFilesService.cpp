#include "Features/RecentFiles/RecentFilesService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/RecentFiles/DirectoryWatcher.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/RecentFiles/RecentFileFolders.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Platform/Storage/FileOpeners.h"
#include "Shell/Files/FileRename.h"

#include <QFile>
#include <QPointer>

#include <algorithm>

namespace Features::RecentFiles {

namespace {

RecentFilesService::Dependencies withDefaults(RecentFilesService::Dependencies dependencies)
{
    if (!dependencies.folders)
        dependencies.folders = &RecentFileFolders::current;
    if (!dependencies.downloadsPath) {
        dependencies.downloadsPath = []() -> std::optional<QString> {
            const auto downloads = RecentFileFolders::downloads();
            return downloads ? std::optional(WatchedFolder::at(*downloads).url) : std::nullopt;
        };
    }
    if (!dependencies.moveToTrash)
        dependencies.moveToTrash = [](const QString& path) { return QFile::moveToTrash(path); };
    if (!dependencies.now)
        dependencies.now = &QDateTime::currentDateTime;
    return dependencies;
}

} // namespace

RecentFilesService::RecentFilesService(const Core::SettingsRules& settings, Platform::FileOpeners& openers,
                                       ScreenCaptureMarker& marker, Dependencies dependencies)
    : m_settings(settings)
    , m_openers(openers)
    , m_marker(marker)
    , m_dependencies(withDefaults(std::move(dependencies)))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.recentfiles.scan")))
{
    m_rescan.setSingleShot(true);
    m_rescan.setInterval(m_dependencies.debounceMilliseconds);
    connect(&m_rescan, &QTimer::timeout, this, &RecentFilesService::refresh);
}

RecentFilesService::~RecentFilesService() = default;

int RecentFilesService::scanLimit(int shown)
{
    // Twenty per shown file, and never fewer than 400.
    return std::max(400, shown * 20);
}

int RecentFilesService::shownCount() const
{
    return m_settings.read(RecentFilesSettings::count);
}

void RecentFilesService::start()
{
    stop();
    m_folders = m_dependencies.folders();
    QPointer<RecentFilesService> self(this);
    for (const WatchedFolder& folder : m_folders) {
        m_watchers.push_back(std::make_unique<DirectoryWatcher>(folder.url, [self] {
            if (self)
                self->scheduleRescan();
        }));
    }
    refresh();
    Base::Log::files().notice("Watching {} folder(s) for new files", Base::pub(qint64(m_folders.size())));
}

void RecentFilesService::stop()
{
    m_rescan.stop();
    for (auto& watcher : m_watchers)
        watcher->cancel();
    m_watchers.clear();
    m_work->cancel();
}

void RecentFilesService::scheduleRescan()
{
    m_rescan.start(); // a burst ends in one refresh after its last change
}

void RecentFilesService::refresh()
{
    if (m_work->isBusy()) {
        m_rescanPending = true;
        return;
    }
    m_work->run(
        [folders = m_folders, limit = scanLimit(shownCount())] { return RecentFilesScanner::scan(folders, limit); },
        [this](const RecentFilesScanner::Result& result) { receive(result); });
}

void RecentFilesService::receive(const RecentFilesScanner::Result& result)
{
    m_scanned = result.files;
    applyFilter();
    if (result.denied != m_deniedFolders) {
        m_deniedFolders = result.denied;
        emit deniedFoldersChanged();
    }
    if (m_rescanPending) {
        m_rescanPending = false;
        refresh();
    }
}

void RecentFilesService::setFilter(const RecentFileFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    applyFilter();
}

void RecentFilesService::applyFilter()
{
    const std::optional<QString> downloads = m_dependencies.downloadsPath();
    const QDateTime now = m_dependencies.now();
    QList<RecentFile> kept;
    for (const RecentFile& file : std::as_const(m_scanned)) {
        const RecentFileKind kind = m_marker.kind(file, downloads);
        if (m_filter.passesAge(file.modifiedAt, now) && m_filter.passesKind(kind))
            kept.append(file);
    }
    const int hidden = int(m_scanned.size() - kept.size());
    if (const int shown = shownCount(); kept.size() > shown)
        kept.resize(shown);
    if (kept != m_files) {
        m_files = kept;
        emit filesChanged();
    }
    if (hidden != m_hiddenByFilter) {
        m_hiddenByFilter = hidden;
        emit filesChanged();
    }
}

bool RecentFilesService::rename(const RecentFile& file, const QString& name)
{
    const auto outcome = Shell::FileRename::perform(file.url, name, true);
    if (const auto* problem = std::get_if<Shell::FileRename::Problem>(&outcome)) {
        if (const auto sentence = Shell::FileRename::sentence(*problem))
            setLastError(*sentence);
        return false;
    }
    setLastError(std::nullopt);
    refresh();
    return true;
}

bool RecentFilesService::moveToTrash(const RecentFile& file)
{
    if (!m_dependencies.moveToTrash(file.url)) {
        setLastError(QStringLiteral("That file could not be moved to the Trash."));
        return false;
    }
    setLastError(std::nullopt);
    refresh();
    Base::Log::files().notice("Moved a recent file to the Trash");
    return true;
}

QStringList RecentFilesService::defaultFirst(const QStringList& all, const std::optional<QString>& defaultApplication)
{
    if (!defaultApplication)
        return all;
    QStringList ordered{*defaultApplication};
    for (const QString& application : all) {
        if (application != *defaultApplication)
            ordered.append(application);
    }
    return ordered;
}

QStringList RecentFilesService::applications(const RecentFile& file) const
{
    return defaultFirst(m_openers.applications(file.url), m_openers.defaultApplication(file.url));
}

QString RecentFilesService::applicationName(const QString& applicationId) const
{
    return m_openers.displayName(applicationId);
}

void RecentFilesService::open(const RecentFile& file, const QString& applicationId)
{
    if (const auto opened = m_openers.open(file.url, applicationId); !opened)
        Base::Log::files().error("Could not open a recent file: {}", Base::pub(opened.error()));
}

void RecentFilesService::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

} // namespace Features::RecentFiles
