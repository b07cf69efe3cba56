#include "Features/Camera/UI/CameraFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Camera/CameraPaletteRow.h"
#include "Features/Camera/CameraPreviewService.h"
#include "Features/Camera/CameraSettings.h"
#include "Features/Camera/UI/CameraPreviewController.h"
#include "Platform/Backends.h"
#include "Platform/Camera/CameraBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "UI/FeatureContext.h"

namespace Features::Camera {

CameraFeature::CameraFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_service(std::make_unique<CameraPreviewService>(platform.camera().cameraSource(),
                                                       platform.permissions().permissionProbe(),
                                                       platform.camera().cameraActivity(), defaults.rules()))
    , m_controller(std::make_unique<CameraPreviewController>(*m_service, defaults.rules(), platform.desktop().ownWindows()))
{
}

CameraFeature::~CameraFeature()
{
    // The camera goes off with the application.
    m_controller->close();
}

void CameraFeature::install(UI::FeatureContext& context)
{
    m_controller->setRoom(context.windowRoom);
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("camera"), CameraSettings::declarations()});
    context.contributions.add(
        Shell::Contributions::HubPlace{QStringLiteral("tool.camera"), [&controller = *m_controller] { controller.toggle(); }});
    m_paletteRow = std::make_unique<Shell::PaletteRowsSource>([&controller = *m_controller] {
        return Shell::PaletteSource::Rows{CameraPaletteRow::row({
            .isShown = [&controller] { return controller.isShown(); },
            .show = [&controller] { controller.show(); },
            .close = [&controller] { controller.close(); },
        })};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::cameraAndFileManager, m_paletteRow.get()});
}

} // namespace Features::Camera
