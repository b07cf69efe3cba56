#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace Platform::Linux {

// The part of the camera source that needs Qt Multimedia. It is built as a
// module of its own and opened at the first camera use, so that a launch
// maps neither Qt Multimedia nor GStreamer and the sound server's client
// they pull in. Every call runs on the thread its object was moved to.
class CameraSession {
public:
    struct Input {
        QString id;
        QString name;
    };
    // The module's one exported function, by the name below: a session that
    // hands every picture it takes to `deliver`, on a streaming thread.
    using Make = CameraSession* (*)(std::function<void(const QImage&)> deliver);
    static constexpr const char* makeSymbol = "tessaryMakeCameraSession";

    virtual ~CameraSession() = default;

    virtual QObject& object() = 0;
    // The video capture devices present now, in the system's order.
    virtual QList<Input> inputs() = 0;
    // Ends any session, then starts one on `id`; `answer` tells whether it runs.
    virtual void start(const QString& id, std::function<void(bool running)> answer) = 0;
    virtual void end() = 0;
    // The last picture handed on has been taken; the next may follow.
    virtual void frameTaken() = 0;
};

} // namespace Platform::Linux
