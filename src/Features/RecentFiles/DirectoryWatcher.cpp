#include "Features/RecentFiles/DirectoryWatcher.h"

#include "Base/Log/Log.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace Features::RecentFiles {

DirectoryWatcher::DirectoryWatcher(const QString& folder, std::function<void()> onChange)
    : m_watcher(std::make_unique<QFileSystemWatcher>())
{
    if (!m_watcher->addPath(folder)) {
        Base::Log::files().error("Could not watch {}", Base::pub(QFileInfo(folder).fileName()));
        m_watcher.reset();
        return;
    }
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(),
                     [onChange = std::move(onChange)] { onChange(); });
}

DirectoryWatcher::~DirectoryWatcher() = default;

bool DirectoryWatcher::isWatching() const
{
    return m_watcher != nullptr;
}

void DirectoryWatcher::cancel()
{
    m_watcher.reset();
}

} // namespace Features::RecentFiles
