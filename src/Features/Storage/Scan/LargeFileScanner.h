#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace Platform {
class VolumeInfo;
}

namespace Features::Storage {


// What the whole-folder scans share: the places a scan can start from and
// the folder names they never enter.
class LargeFileScanner {
public:
    struct Root {
        QString name;
        QString path;
        bool operator==(const Root&) const = default;
    };

    // "Home" first, then the person's own mounted disks. Reads the mount
    // table only, so a hung network mount cannot block it.
    static QList<Root> availableRoots(const QString& home, const Platform::VolumeInfo& volumes);

    static const QSet<QString>& excludedDirectoryNames();
};

} // namespace Features::Storage
