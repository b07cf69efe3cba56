#pragma once

#include "Platform/Desktop/Notifications/NotifyCall.h"

#include <QObject>

namespace Platform {

// The desktop notifications other programs send, seen as they pass and never
// answered or changed. Started and stopped on the GUI thread, where its
// signals arrive.
class NotificationSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; `attached` follows once. Does nothing while watching.
    virtual void start() = 0;
    // Stops watching; nothing of the run stopped arrives afterwards.
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

signals:
    // Whether the desktop let the source watch; false also when there is no
    // session bus. A refused source has stopped by itself.
    void attached(bool watching);
    void called(const Platform::NotifyCall& call);
};

} // namespace Platform
