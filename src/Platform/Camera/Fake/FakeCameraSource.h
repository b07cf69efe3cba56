#pragma once

#include "Platform/Camera/CameraSource.h"

#include <QStringList>

#include <optional>

namespace Platform::Fake {

// Cameras a test lists. Requests wait in order, as on the real session
// thread, until the test answers them; with `answersAtOnce` each is answered
// as it is made. `running` is the camera whose session runs.
class FakeCameraSource : public CameraSource {
public:
    void findDevices(std::function<void(QList<CameraDevice>)> answer) override;
    void start(const QString& id, std::function<void(bool running)> answer) override;
    void stop(std::function<void()> answer) override;

    // Answers the oldest waiting request; false when none waits.
    bool answerNext();
    void answerAll();
    int waiting() const { return int(m_waiting.size()); }
    void sendFrame(const QImage& frame) { emit frameArrived(frame); }

    QList<CameraDevice> devices;
    // Whether a started device reports that it runs.
    bool startsRun = true;
    bool answersAtOnce = true;
    std::optional<QString> running;
    // "find", "start <id>", "stop", in the order asked.
    QStringList requests;

private:
    void queue(std::function<void()> work);

    QList<std::function<void()>> m_waiting;
};

} // namespace Platform::Fake
