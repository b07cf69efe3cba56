#include "Platform/Camera/QtCameraSession.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace Platform::Linux {

namespace {

// How long a camera may take to report that it runs.
constexpr int cameraStartLimitMs = 8000;

} // namespace

QtCameraSession::QtCameraSession(std::function<void(const QImage&)> deliver)
    : m_deliver(std::move(deliver))
    , m_sink(std::make_unique<QVideoSink>())
{
    // Frames come on GStreamer's streaming thread; one at a time is
    // converted and sent, the rest are dropped while it travels.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(), [this](const QVideoFrame& frame) {
        if (!m_running.load() || m_frameInFlight.exchange(true))
            return;
        m_deliver(frame.toImage());
    }, Qt::DirectConnection);
}

QtCameraSession::~QtCameraSession()
{
    end();
}

QList<CameraSession::Input> QtCameraSession::inputs()
{
    QList<Input> found;
    for (const QCameraDevice& input : QMediaDevices::videoInputs())
        found.append({QString::fromUtf8(input.id()), input.description()});
    return found;
}

void QtCameraSession::start(const QString& id, std::function<void(bool)> answer)
{
    end();
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    const auto device = std::find_if(inputs.cbegin(), inputs.cend(),
                                     [&](const QCameraDevice& input) { return QString::fromUtf8(input.id()) == id; });
    if (device == inputs.cend()) {
        answer(false);
        return;
    }
    m_camera = std::make_unique<QCamera>(*device);
    m_capture = std::make_unique<QMediaCaptureSession>();
    m_capture->setCamera(m_camera.get());
    m_capture->setVideoSink(m_sink.get());
    auto answered = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto settle = [this, answered](bool running) {
        if (!*answered)
            return;
        std::exchange(*answered, {})(running);
        if (!running)
            end();
    };
    QObject::connect(m_camera.get(), &QCamera::activeChanged, m_camera.get(), [settle](bool active) {
        if (active)
            settle(true);
    });
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(), [settle](QCamera::Error error) {
        if (error != QCamera::NoError)
            settle(false);
    });
    QTimer::singleShot(cameraStartLimitMs, m_camera.get(), [settle] { settle(false); });
    m_running.store(true);
    m_camera->start();
    if (m_camera && m_camera->isActive())
        settle(true);
}

void QtCameraSession::end()
{
    m_running.store(false);
    if (m_camera)
        m_camera->stop();
    if (m_capture) {
        m_capture->setVideoSink(nullptr);
        m_capture->setCamera(nullptr);
    }
    m_capture.reset();
    m_camera.reset();
}

} // namespace Platform::Linux

extern "C" Q_DECL_EXPORT Platform::Linux::CameraSession* tessaryMakeCameraSession(std::function<void(const QImage&)> deliver)
{
    return new Platform::Linux::QtCameraSession(std::move(deliver));
}
