#include "Features/Camera/CameraPreviewService.h"

#include "Base/Log/Log.h"

#include <QMetaObject>
#include <QPointer>

namespace Features::Camera {

CameraPreviewService::CameraPreviewService(CameraSessionDriving& driver, Sources sources, QObject* parent)
    : QObject(parent), m_driver(driver), m_sources(std::move(sources))
{
}

void CameraPreviewService::setState(State state, QString failure)
{
    m_state = state;
    m_failure = std::move(failure);
    emit changed();
}

void CameraPreviewService::open()
{
    const qint64 generation = ++m_generation;
    switch (m_sources.authorization()) {
    case Authorization::authorized:
        startCamera(generation);
        return;
    case Authorization::denied:
        setState(State::denied);
        return;
    case Authorization::notDetermined:
        break;
    }
    setState(State::asking);
    QPointer<CameraPreviewService> self(this);
    m_sources.requestAccess([self, generation](bool granted) {
        // The answer may come on any thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, granted] {
                if (!self || self->m_generation != generation)
                    return;
                if (granted)
                    self->startCamera(generation);
                else
                    self->setState(State::denied);
            },
            Qt::QueuedConnection);
    });
}

void CameraPreviewService::startCamera(qint64 generation)
{
    m_devices = m_sources.discover();
    const std::optional<CameraDevice> device = CameraDevice::choose(m_devices, m_sources.savedDeviceID());
    if (!device) {
        setState(State::noCamera);
        return;
    }
    m_selectedID = device->id;
    setState(State::starting);
    QPointer<CameraPreviewService> self(this);
    CameraSessionDriving* driver = &m_driver;
    m_driver.start(device->id, [self, driver, generation, device = *device](bool running) {
        if (!self || self->m_generation != generation) {
            // Closed or switched meanwhile: the camera and its light go off.
            if (running)
                driver->stop([] {});
            return;
        }
        if (running)
            self->setState(State::running);
        else
            self->setState(State::failed, device.name + QStringLiteral(" could not be started. Another app may be using it."));
        Base::Log::camera().notice("Camera {}", Base::pub(running ? "started" : "refused"));
    });
}

void CameraPreviewService::close()
{
    ++m_generation;
    setState(State::idle);
    m_driver.stop([] { Base::Log::camera().notice("Camera stopped"); });
}

void CameraPreviewService::select(const QString& deviceID)
{
    if (m_selectedID == deviceID)
        return;
    m_sources.saveDeviceID(deviceID);
    if (m_state == State::idle)
        return;
    const qint64 generation = ++m_generation;
    QPointer<CameraPreviewService> self(this);
    m_driver.stop([self, generation] {
        if (self && self->m_generation == generation)
            self->startCamera(generation);
    });
}

QString CameraPreviewService::sentence(State state, const QString& failure)
{
    switch (state) {
    case State::idle:
    case State::starting:
        return QStringLiteral("Starting the camera");
    case State::asking:
        return QStringLiteral("Asking whether Tessary may use the camera");
    case State::denied:
        return QStringLiteral("Tessary may not open the camera here.");
    case State::noCamera:
        return QStringLiteral("No camera is connected");
    case State::running:
        return {};
    case State::failed:
        return failure;
    }
    return {};
}

} // namespace Features::Camera
