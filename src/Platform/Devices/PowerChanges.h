#pragma once

#include <QObject>

namespace Platform {

// Tells when the power source may have changed: the adapter plugged in or
// out, the battery's level moved. What changed is read from the supplies.
// GUI thread.
class PowerChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setWatching(bool watching) = 0;
    virtual bool isWatching() const = 0;

signals:
    void changed();
};

} // namespace Platform
