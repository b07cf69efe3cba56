#pragma once

#include "Features/Camera/CameraPreviewState.h"
#include "Platform/Camera/CameraDevice.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <optional>

namespace Core {
class SettingsRules;
}

namespace Platform {
class CameraActivity;
class CameraSource;
class PermissionProbe;
}

namespace Features::Camera {

// The camera behind the preview: asks for it, finds the cameras, chooses
// one and starts and stops its session through the platform's source.
// `generation` moves on at every open, close and switch; an answer from an
// older generation changes nothing, and a session it started is stopped
// again unless a newer one is on its way. GUI thread.
class CameraPreviewService : public QObject {
    Q_OBJECT
public:
    CameraPreviewService(Platform::CameraSource& source, Platform::PermissionProbe& permissions,
                         Platform::CameraActivity& activity, Core::SettingsRules& settings, QObject* parent = nullptr);

    const CameraPreviewState& state() const { return m_state; }
    // The cameras found by the last start, in the system's order.
    const QList<Platform::CameraDevice>& devices() const { return m_devices; }
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    qint64 generation() const { return m_generation; }

    // Asks for the camera and starts the preview; does not stop a running one.
    void open();
    // Stops the camera; the devices and the choice stay.
    void close();
    // Makes `id` the chosen camera, stores it and, unless the preview is
    // closed, switches over to it.
    void select(const QString& id);

    // The stored camera when present, else the first built-in one, else the
    // first of all.
    static std::optional<Platform::CameraDevice> choose(const QList<Platform::CameraDevice>& devices,
                                                        const std::optional<QString>& saved);

signals:
    void stateChanged();
    // The running camera's newest picture.
    void frameArrived(const QImage& frame);

private:
    void startCamera(qint64 generation);
    void started(qint64 generation, const Platform::CameraDevice& device, bool running);
    void setState(CameraPreviewState state);

    Platform::CameraSource& m_source;
    Platform::PermissionProbe& m_permissions;
    Platform::CameraActivity& m_activity;
    Core::SettingsRules& m_settings;
    CameraPreviewState m_state;
    QList<Platform::CameraDevice> m_devices;
    std::optional<QString> m_selectedID;
    qint64 m_generation = 0;
};

} // namespace Features::Camera
