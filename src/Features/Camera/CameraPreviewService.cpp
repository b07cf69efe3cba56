#include "Features/Camera/CameraPreviewService.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Camera/CameraSettings.h"
#include "Platform/Camera/CameraActivity.h"
#include "Platform/Camera/CameraSource.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QCoreApplication>
#include <QPointer>

namespace Features::Camera {

using Phase = CameraPreviewState::Phase;

CameraPreviewService::CameraPreviewService(Platform::CameraSource& source, Platform::PermissionProbe& permissions,
                                           Platform::CameraActivity& activity, Core::SettingsRules& settings,
                                           QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_permissions(permissions)
    , m_activity(activity)
    , m_settings(settings)
{
    connect(&m_source, &Platform::CameraSource::frameArrived, this, [this](const QImage& frame) {
        if (m_state.phase == Phase::running)
            emit frameArrived(frame);
    });
}

std::optional<Platform::CameraDevice> CameraPreviewService::choose(const QList<Platform::CameraDevice>& devices,
                                                                   const std::optional<QString>& saved)
{
    const auto first = [&devices](auto&& wanted) -> std::optional<Platform::CameraDevice> {
        const auto found = std::find_if(devices.cbegin(), devices.cend(), wanted);
        return found == devices.cend() ? std::nullopt : std::optional(*found);
    };
    if (saved) {
        if (auto stored = first([&](const Platform::CameraDevice& device) { return device.id == *saved; }))
            return stored;
    }
    if (auto builtIn = first([](const Platform::CameraDevice& device) { return device.isBuiltIn; }))
        return builtIn;
    return devices.isEmpty() ? std::nullopt : std::optional(devices.first());
}

void CameraPreviewService::open()
{
    const qint64 generation = ++m_generation;
    switch (m_permissions.cameraAuthorization()) {
    case Platform::Authorization::authorized:
        startCamera(generation);
        return;
    case Platform::Authorization::denied:
    case Platform::Authorization::restricted:
        setState({Phase::denied, {}});
        return;
    case Platform::Authorization::notDetermined:
        break;
    }
    setState({Phase::asking, {}});
    // The answer may come on any thread, even while this service goes: only
    // the application object is safe to post to, and the pointer is read on
    // the GUI thread.
    m_permissions.requestCamera([self = QPointer(this), generation] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation] {
            if (!self || self->m_generation != generation)
                return;
            if (self->m_permissions.cameraAuthorization() == Platform::Authorization::authorized)
                self->startCamera(generation);
            else
                self->setState({Phase::denied, {}});
        }, Qt::QueuedConnection);
    });
}

void CameraPreviewService::startCamera(qint64 generation)
{
    m_source.findDevices([self = QPointer(this), generation](QList<Platform::CameraDevice> devices) {
        if (!self || self->m_generation != generation)
            return;
        self->m_devices = devices;
        const QString saved = self->m_settings.read(CameraSettings::deviceID);
        const std::optional<Platform::CameraDevice> device
            = choose(devices, saved.isEmpty() ? std::nullopt : std::optional(saved));
        if (!device) {
            self->setState({Phase::noCamera, {}});
            return;
        }
        self->m_selectedID = device->id;
        self->setState({Phase::starting, {}});
        self->m_source.start(device->id, [self, generation, device = *device](bool running) {
            if (self)
                self->started(generation, device, running);
        });
    });
}

void CameraPreviewService::started(qint64 generation, const Platform::CameraDevice& device, bool running)
{
    if (m_generation != generation) {
        // A start that outlived its close: nothing newer is starting, so the
        // camera (and its light) would stay on.
        if (running && m_state.phase != Phase::starting && m_state.phase != Phase::running)
            m_source.stop([] {});
        return;
    }
    setState(running ? CameraPreviewState{Phase::running, {}}
                     : CameraPreviewState::failed(device.name
                                                  + QStringLiteral(" could not be started. Another app may be using it.")));
    Base::Log::camera().notice("Camera {}", Base::pub(running ? "started" : "refused"));
}

void CameraPreviewService::close()
{
    ++m_generation;
    setState({Phase::idle, {}});
    m_source.stop([self = QPointer(this)] {
        if (!self)
            return;
        self->m_activity.anyCameraRunning([](std::optional<bool> anywhere) {
            Base::Log::camera().notice("Camera stopped; running anywhere: {}",
                                       Base::pub(anywhere ? (*anywhere ? "yes" : "no") : "unknown"));
        });
    });
}

void CameraPreviewService::select(const QString& id)
{
    if (m_selectedID == id)
        return;
    m_settings.write(CameraSettings::deviceID, id);
    if (m_state.phase == Phase::idle)
        return;
    const qint64 generation = ++m_generation;
    // A close while the old camera stops must not start the new one.
    m_source.stop([self = QPointer(this), generation] {
        if (self && self->m_generation == generation)
            self->startCamera(generation);
    });
}

void CameraPreviewService::setState(CameraPreviewState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

} // namespace Features::Camera
