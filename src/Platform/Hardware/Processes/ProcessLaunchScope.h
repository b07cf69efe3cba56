#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform::Linux {

// The application a desktop started a process under, from the process's
// /proc/<pid>/cgroup record: desktops put each launched application in a
// systemd unit named app[-<launcher>]-<id>-<random>.scope or
// app[-<launcher>]-<id>[@<random>].service, inherited by its children.
class ProcessLaunchScope {
public:
    // The desktop-file ids the unit may name, most likely first: the id with
    // the launcher's prefix dropped, then as written. Empty when the process
    // sits in no application unit.
    static QStringList desktopIds(const QByteArray& cgroupRecord);
    // A unit name with systemd's \xNN escapes undone.
    static QString unescaped(const QByteArray& unit);
};

} // namespace Platform::Linux
