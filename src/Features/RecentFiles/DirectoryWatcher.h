#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace Features::RecentFiles {

// Calls back on the GUI thread whenever a folder's list of items changes
// (an item added, removed or renamed in it), through inotify. A folder that
// cannot be watched is logged and gives no callbacks.
class DirectoryWatcher {
public:
    DirectoryWatcher(const QString& folder, std::function<void()> onChange);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    bool isWatching() const;
    // Stops the callbacks for good.
    void cancel();

private:
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace Features::RecentFiles
