#pragma once

#include <QSet>
#include <QString>

namespace Platform {

// Whether an application has a process of the person's running, windows or
// not: one the desktop launched under the app's desktop-file id, or one whose
// environment says it was started from a given AppImage. Reads every process:
// keep it off the GUI thread, or call it seldom.
class AppProcesses {
public:
    virtual ~AppProcesses() = default;
    // `appImage` empty: only the launch scope is asked.
    virtual bool anyRuns(const QString& desktopId, const QString& appImage) = 0;
    // The file names of the executables of the processes we may look at.
    virtual QSet<QString> runningExecutables() = 0;
    // Whether a process of that id is still there (not yet reaped). Cheap:
    // any thread may ask.
    virtual bool exists(qint32 pid) = 0;
};

} // namespace Platform
