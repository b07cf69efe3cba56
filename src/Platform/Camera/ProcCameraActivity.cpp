#include "Platform/Camera/ProcCameraActivity.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace Platform::Linux {

namespace {

constexpr unsigned videoDeviceMajor = 81;

bool isProcessFolderName(const char* name)
{
    if (*name == '\0')
        return false;
    for (const char* at = name; *at; ++at) {
        if (*at < '0' || *at > '9')
            return false;
    }
    return true;
}

// Whether one process's descriptor links name one of `nodes`. A process that
// ended or belongs to someone else has no folder we can open: not holding.
bool processHoldsNode(int procFolder, const char* pid, const QList<QByteArray>& nodes)
{
    char path[64];
    std::snprintf(path, sizeof path, "%s/fd", pid);
    const int folder = ::openat(procFolder, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    DIR* descriptors = ::fdopendir(folder);
    if (!descriptors) {
        ::close(folder);
        return false;
    }
    bool holds = false;
    char target[4096];
    while (!holds) {
        const dirent* descriptor = ::readdir(descriptors);
        if (!descriptor)
            break;
        if (descriptor->d_name[0] == '.')
            continue;
        const ssize_t length = ::readlinkat(folder, descriptor->d_name, target, sizeof target);
        holds = length > 0 && nodes.contains(QByteArrayView(target, qsizetype(length)));
    }
    ::closedir(descriptors);
    return holds;
}

} // namespace

ProcCameraActivity::ProcCameraActivity(const QString& deviceFolder, const QString& procFolder)
    : m_deviceFolder(QFile::encodeName(deviceFolder))
    , m_procFolder(QFile::encodeName(procFolder))
{
}

QList<QByteArray> ProcCameraActivity::videoNodes(const QByteArray& deviceFolder)
{
    QList<QByteArray> nodes;
    DIR* folder = ::opendir(deviceFolder.constData());
    if (!folder)
        return nodes;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, "video", 5) != 0)
            continue;
        const QByteArray path = deviceFolder + '/' + entry->d_name;
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISCHR(status.st_mode)
            && ::major(status.st_rdev) == videoDeviceMajor)
            nodes.append(path);
    }
    ::closedir(folder);
    return nodes;
}

bool ProcCameraActivity::anyHolds(const QByteArray& procFolder, const QList<QByteArray>& nodes)
{
    if (nodes.isEmpty())
        return false;
    const int folder = ::open(procFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    DIR* processes = ::fdopendir(folder);
    if (!processes) {
        ::close(folder);
        return false;
    }
    bool holds = false;
    while (!holds) {
        const dirent* entry = ::readdir(processes);
        if (!entry)
            break;
        holds = isProcessFolderName(entry->d_name) && processHoldsNode(folder, entry->d_name, nodes);
    }
    ::closedir(processes);
    return holds;
}

std::optional<bool> ProcCameraActivity::read(const QByteArray& deviceFolder, const QByteArray& procFolder)
{
    const QList<QByteArray> nodes = videoNodes(deviceFolder);
    if (nodes.isEmpty())
        return std::nullopt;
    return anyHolds(procFolder, nodes);
}

std::optional<bool> ProcCameraActivity::anyCameraRunning()
{
    return read(m_deviceFolder, m_procFolder);
}

void ProcCameraActivity::anyCameraRunning(Answer answer)
{
    m_work.run([devices = m_deviceFolder, procs = m_procFolder] { return read(devices, procs); }, std::move(answer));
}

} // namespace Platform::Linux
