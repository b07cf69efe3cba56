#include "Platform/Storage/LinuxCloneProbe.h"

#include "Base/Files/FileDescriptor.h"

#include <QFile>

#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

#include <vector>

namespace Platform::Linux {

namespace {

constexpr unsigned extentsPerCall = 128;

bool filesystemClones(int descriptor)
{
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0)
        return false;
    return status.f_type == BTRFS_SUPER_MAGIC || status.f_type == XFS_SUPER_MAGIC;
}

} // namespace

std::optional<CloneProbe::Info> LinuxCloneProbe::read(const QString& path) const
{
    const Base::FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file.isValid() || !filesystemClones(file.get()))
        return std::nullopt;
    std::vector<char> buffer(sizeof(fiemap) + extentsPerCall * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    Info info;
    bool allShared = true;
    bool sawExtent = false;
    quint64 start = 0;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = extentsPerCall;
        if (::ioctl(file.get(), FS_IOC_FIEMAP, map) != 0)
            return std::nullopt;
        if (map->fm_mapped_extents == 0)
            break;
        for (unsigned index = 0; index < map->fm_mapped_extents; ++index) {
            const fiemap_extent& extent = map->fm_extents[index];
            if (!sawExtent)
                info.cloneId = extent.fe_physical;
            sawExtent = true;
            if (extent.fe_flags & FIEMAP_EXTENT_SHARED)
                continue;
            allShared = false;
            info.privateBytes += qint64(extent.fe_length);
        }
        const fiemap_extent& final = map->fm_extents[map->fm_mapped_extents - 1];
        if (final.fe_flags & FIEMAP_EXTENT_LAST)
            break;
        start = final.fe_logical + final.fe_length;
    }
    if (!sawExtent || info.cloneId == 0)
        return std::nullopt;
    info.sharesAllBlocks = allShared;
    return info;
}

} // namespace Platform::Linux
