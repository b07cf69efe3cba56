#include "Platform/Network/FileChanges.h"

#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace Platform::Linux {

namespace {

constexpr uint32_t folderEvents =
    IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF;

} // namespace

FileChanges::FileChanges(QStringList files) : m_files(std::move(files))
{
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0)
        watchFolders();
}

FileChanges::~FileChanges()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
}

// A link can come to lead elsewhere, so this runs again after each change.
void FileChanges::watchFolders()
{
    int watched = 0;
    for (const QString& file : std::as_const(m_files)) {
        QStringList folders{QFileInfo(file).absolutePath()};
        if (const QString target = QFileInfo(file).canonicalFilePath(); !target.isEmpty())
            folders.append(QFileInfo(target).absolutePath());
        for (const QString& folder : folders) {
            if (::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), folderEvents) >= 0)
                ++watched;
        }
    }
    if (watched == 0) {
        ::close(m_inotify);
        m_inotify = -1;
    }
}

bool FileChanges::takeChange()
{
    bool changed = !m_asked || m_inotify < 0;
    m_asked = true;
    if (m_inotify < 0)
        return true;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got > 0) {
            changed = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break; // drained
    }
    if (changed)
        watchFolders();
    return changed;
}

} // namespace Platform::Linux
