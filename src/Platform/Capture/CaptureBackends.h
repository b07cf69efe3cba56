#pragma once

namespace Platform {

class AreaPicker;
class CodeScanner;
class ScreenGrabber;
class ScreenRecorder;
class TextRecogniser;

// Taking pictures and recordings of the screen, and reading text and codes
// out of pictures.
class CaptureBackends {
public:
    virtual ~CaptureBackends() = default;

    virtual ScreenGrabber& screenGrabber() = 0;
    virtual AreaPicker& areaPicker() = 0;
    virtual ScreenRecorder& screenRecorder() = 0;
    virtual TextRecogniser& textRecogniser() = 0;
    virtual CodeScanner& codeScanner() = 0;
};

} // namespace Platform
