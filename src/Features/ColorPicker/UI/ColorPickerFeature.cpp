#include "Features/ColorPicker/UI/ColorPickerFeature.h"

#include "Features/ColorPicker/ColorPickerService.h"
#include "Features/ColorPicker/UI/ColourLoupe.h"
#include "Platform/Backends.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"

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
    context.services.provide<Shell::ColourPicking>(service);
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.colour"), [&service] { service.pick(); }});
    m_toolRow = std::make_unique<Shell::PaletteRowsSource>([&service] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("tools.pickColour"),
            .title = QStringLiteral("Pick a colour from the screen"),
            .symbol = QStringLiteral("eyedropper"),
            .group = QString::fromLatin1(Shell::PaletteGroup::tools),
            .run = [&service] { service.pick(); },
            .keywords = {QStringLiteral("colour"), QStringLiteral("color"), QStringLiteral("color picker"),
                         QStringLiteral("hex"), QStringLiteral("rgb"), QStringLiteral("eyedropper")},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::tools, m_toolRow.get()});
}

} // namespace Features::ColorPicker
