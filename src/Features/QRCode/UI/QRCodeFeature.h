#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Base {
class SerialQueue;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::QRCode {

class QRCodePaletteSource;

// What QR codes bring the palette: the typed "qr" step, whose row copies the
// code, saves it in the download folder on the queue
// "com.tessary.palette.qrCode" and shows the saved file, and reports on the
// overlay.
class QRCodeFeature : public Shell::FeatureModule {
public:
    explicit QRCodeFeature(Platform::Backends& platform);
    ~QRCodeFeature() override;

    void install(UI::FeatureContext& context);

private:
    Platform::Backends& m_platform;
    std::unique_ptr<Base::SerialQueue> m_queue;
    std::unique_ptr<QRCodePaletteSource> m_source;
};

} // namespace Features::QRCode
