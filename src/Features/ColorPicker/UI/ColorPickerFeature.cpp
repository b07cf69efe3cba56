#include "Features/ColorPicker/UI/ColorPickerFeature.h"

#include "Features/ColorPicker/ColorPickerService.h"
#include "Features/ColorPicker/UI/ColourLoupe.h"
#include "Platform/Backends.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

namespace Features::ColorPicker {

ColorPickerFeature::ColorPickerFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_service(std::make_unique<ColorPickerService>(platform.clipboard().pasteboard()))
{
    m_service->setSampler([&grabber = platform.capture().screenGrabber()](ColourLoupe::Answer answer) {
        (new ColourLoupe(grabber, std::move(answer)))->start();
    });
}

ColorPickerFeature::~ColorPickerFeature() = default;

void ColorPickerFeature::install(UI::FeatureContext& context)
{
    ColorPickerService& service = *m_service;
    service.didPick = [&hud = context.hud](const Core::PickedColor&, const QString& text) {
        hud.show(QStringLiteral("Copied ") + text, QStringLiteral("eyedropper"), UI::HUD::primaryTint());
    };
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.colour"), [&service] { service.pick(); }});
}

} // namespace Features::ColorPicker
