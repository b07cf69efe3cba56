#pragma once

#include "Platform/Camera/CameraDevice.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <functional>

namespace Platform {

// The cameras and one running session at a time. Calls come from the GUI
// thread; the work happens, in the order asked, off it, and every answer and
// frame comes back to the GUI thread.
class CameraSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The video capture devices present now, in the system's order.
    virtual void findDevices(std::function<void(QList<CameraDevice>)> answer) = 0;
    // Starts a session on the device with `id`, ending any session before
    // it; `answer` tells whether it runs.
    virtual void start(const QString& id, std::function<void(bool running)> answer) = 0;
    // Ends the session, if there is one.
    virtual void stop(std::function<void()> answer) = 0;

signals:
    // The running session's newest picture; a slow reader misses pictures
    // rather than queueing them.
    void frameArrived(const QImage& frame);
};

} // namespace Platform
