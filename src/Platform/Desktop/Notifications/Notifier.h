#pragma once

#include "Platform/Desktop/Notifications/DesktopNotification.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {

// Posts this application's own notifications through the desktop's
// notification server. Used on the GUI thread; nothing waits on the server.
class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A notification server is running or can be started on demand; false
    // without a session bus.
    virtual bool canNotify() = 0;
    // Asks the server once what it shows and calls `answered` with whether a
    // server answered; later calls get the first answer.
    virtual void requestAuthorisation(std::function<void(bool answered)> answered) = 0;
    // Nothing until the server's answer came.
    virtual std::optional<bool> isAuthorised() const = 0;
    // The picture every notification of this application carries from now
    // on (its own icon), so the server and anyone listing them show it.
    virtual void setPicture(const QImage& picture) = 0;
    // Shows `notification` at once, in place of the last one with its key.
    // `failed` gets one sentence when the server refused it, or did not
    // take it within `takenWithinMs` (a stalled server); `shown` runs when
    // the server took it. At most one of them runs.
    static constexpr int takenWithinMs = 1000;
    virtual void post(const DesktopNotification& notification,
                      std::function<void(const QString& failure)> failed = {}, std::function<void()> shown = {}) = 0;

signals:
    void authorisationChanged();
};

} // namespace Platform
