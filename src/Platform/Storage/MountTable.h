#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {

// The mounts of /proc/self/mountinfo, read by text only: nothing here looks
// at a mounted file system, so a hung network mount cannot block.
struct MountTable {
    struct Mount {
        QString mountPoint;
        QString type;
        QString source;
        // The device's major and minor numbers, as stat() gives them.
        unsigned major = 0;
        unsigned minor = 0;
        bool operator==(const Mount&) const = default;
    };

    QList<Mount> mounts;

    // Lines that do not have the kernel's form are passed over.
    static MountTable parse(const QByteArray& mountInfo);

    // Mounts a person sees as their own disks: local file systems mounted
    // under /media/<user>, /run/media/<user> or /mnt, in table order.
    QList<Mount> userVisibleMounts(const QString& userName) const;

    // The mount whose mount point holds `path` most closely, or none.
    const Mount* mountHolding(const QString& path) const;

    // Mounts a person calls disks: local file systems mounted from a device
    // node at "/", "/home" or a user-visible place, one per device (the
    // first), a point mounted over twice as its last mount. Chosen from the
    // text alone, so callers may stat what this gives and nothing else.
    QList<Mount> diskMounts(const QString& userName) const;

    // Mounts of local file systems (disks and memory-backed ones, never a
    // network or kernel file system), each mount point once as its last
    // mount. Safe to stat: nothing here can hang on a server.
    QList<Mount> localMounts() const;

    // Whether `path` (cleaned of "." and "..") lies on a file system a look
    // at cannot hang: a local disk or a memory-backed or kernel one, never a
    // network or FUSE mount (a disk served by a FUSE program, fuseblk, among
    // them) or an automounter's point. A path no mount holds counts as local.
    bool holdsLocally(const QString& path) const;
};

} // namespace Platform
