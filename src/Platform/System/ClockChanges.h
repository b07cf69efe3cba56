#pragma once

#include <QObject>

namespace Platform {

// Tells when the wall clock was set (by hand, by time synchronisation, or a
// change of zone seen as a jump), so timers aimed at a wall-clock moment can
// aim again. Watchers are counted. GUI thread.
class ClockChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setWatching(bool watching) = 0;
    virtual bool isWatching() const = 0;

signals:
    void changed();
};

} // namespace Platform
