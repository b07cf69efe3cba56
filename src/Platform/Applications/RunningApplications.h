#pragma once

#include "Platform/Applications/RunningApplication.h"

#include <QList>
#include <QObject>

namespace Platform {

// The applications running on the desktop, followed as the window manager
// reports them, and the polite way to ask one to quit: closing its windows
// as their close buttons would, so it can ask to save first or refuse. No
// signal is ever sent to a process. GUI thread.
class RunningApplications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts following the desktop; the first list arrives soon after.
    // Calling it again changes nothing.
    virtual void watch() = 0;
    // As last read, in the desktop's order; empty before the first read or
    // without a desktop to ask.
    virtual QList<RunningApplication> applications() const = 0;
    // Asks the window manager to close each window whose client takes the
    // close protocol; windows gone meanwhile, and those a window manager
    // could only kill, are passed over.
    virtual void close(const QList<quint64>& windows) = 0;

signals:
    void changed();
};

} // namespace Platform
