#include "Features/Camera/CameraPreviewState.h"

namespace Features::Camera {

QString CameraPreviewState::text() const
{
    switch (phase) {
    case Phase::idle:
    case Phase::starting:
        return QStringLiteral("Starting the camera");
    case Phase::asking:
        return QStringLiteral("Asking whether Tessary may use the camera");
    case Phase::denied:
        // Linux has no camera permission to grant: the device's own access rules refused.
        return QStringLiteral("Tessary may not open the camera here.");
    case Phase::noCamera:
        return QStringLiteral("No camera is connected");
    case Phase::running:
        return {};
    case Phase::failed:
        return failure;
    }
    return {};
}

QString CameraPreviewState::symbol() const
{
    switch (phase) {
    case Phase::denied:
        return QStringLiteral("video.slash");
    case Phase::noCamera:
    case Phase::failed:
        return QStringLiteral("exclamationmark.triangle");
    default:
        return QStringLiteral("person.crop.circle");
    }
}

} // namespace Features::Camera
