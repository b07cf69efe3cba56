#pragma once

#include "Core/Settings/Rules.h"
#include "Features/Camera/CameraPreviewShape.h"
#include "Features/Camera/CameraPreviewSize.h"

#include <QList>

namespace Features::Camera {

// The camera preview's keys, declared once.
class CameraSettings {
public:
    // The id of the camera the person last picked; empty is no choice.
    static inline const Core::Setting<QString> deviceID{QStringLiteral("camera.deviceID"), {}, Core::Rules::text()};
    static inline const Core::Setting<CameraPreviewSize> size{QStringLiteral("camera.size"), CameraPreviewSize::medium,
                                                              Core::Rules::namedCase<CameraPreviewSize>()};
    static inline const Core::Setting<CameraPreviewShape> shape{
        QStringLiteral("camera.shape"), CameraPreviewShape::circle, Core::Rules::namedCase<CameraPreviewShape>()};

    static QList<Core::SettingDeclaration> declarations()
    {
        return {deviceID.declaration(), size.declaration(), shape.declaration()};
    }
};

} // namespace Features::Camera
