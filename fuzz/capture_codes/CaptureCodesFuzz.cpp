#include "FuzzTarget.h"

#include "Features/ScreenText/CaptureImage.h"
#include "Platform/Capture/ZbarCodeScanner.h"

#include <QImage>

// A picture file or clipboard image another program made, decoded within the
// limit and scanned for codes: every box must lie inside the picture.
TESSARY_FUZZ_TARGET(CaptureCodes)
{
    const std::optional<QImage> image = Features::ScreenText::CaptureImage::decode(fuzzBytes(data, size));
    if (!image)
        return 0;
    Platform::Linux::ZbarCodeScanner scanner;
    const auto codes = scanner.scan(*image);
    if (!codes)
        return 0;
    for (const Platform::CodeObservation& code : *codes) {
        if (code.box.left() < -0.001 || code.box.right() > 1.001 || code.box.top() < -0.001 || code.box.bottom() > 1.001)
            __builtin_trap();
    }
    return 0;
}
