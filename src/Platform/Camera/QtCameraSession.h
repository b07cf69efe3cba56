#pragma once

#include "Platform/Camera/CameraSession.h"

#include <QObject>

#include <atomic>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace Platform::Linux {

// Qt Multimedia's camera (GStreamer's v4l2src), its capture session and the
// sink the pictures arrive in. Built into the camera module alone.
class QtCameraSession : public QObject, public CameraSession {
public:
    explicit QtCameraSession(std::function<void(const QImage&)> deliver);
    ~QtCameraSession() override;

    QObject& object() override { return *this; }
    QList<Input> inputs() override;
    void start(const QString& id, std::function<void(bool running)> answer) override;
    void end() override;
    void frameTaken() override { m_frameInFlight.store(false); }

private:
    std::function<void(const QImage&)> m_deliver;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_capture;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_frameInFlight{false};
};

} // namespace Platform::Linux
