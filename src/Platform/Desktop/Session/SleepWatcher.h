#pragma once

#include <QObject>

namespace Platform {

// Tells when the computer is about to sleep and when it woke. While
// watching, the sleep waits (briefly) until the handlers of `aboutToSleep`
// have run; `woke` comes whether or not anyone watches. Watchers are
// counted: each setWatching(true) is undone by one setWatching(false), so
// two features watch side by side. GUI thread.
class SleepWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setWatching(bool watching) = 0;
    virtual bool isWatching() const = 0;

signals:
    void aboutToSleep();
    void woke();
};

} // namespace Platform
