#pragma once

#include "Platform/Capture/CaptureBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform {
class DesktopBackends;
class SystemBackends;
} // namespace Platform

namespace Platform::Linux {

class FfmpegScreenRecorder;
class TesseractTextRecogniser;
class X11AreaPicker;
class X11ScreenGrabber;
class ZbarCodeScanner;

// The X11 session's screen, ffmpeg, tesseract and zbar, made on first use.
// Under Wayland or without a display every capture says so.
class LinuxCaptureBackends : public CaptureBackends {
public:
    LinuxCaptureBackends(SystemBackends& system, DesktopBackends& desktop);
    ~LinuxCaptureBackends() override;

    ScreenGrabber& screenGrabber() override;
    AreaPicker& areaPicker() override;
    ScreenRecorder& screenRecorder() override;
    TextRecogniser& textRecogniser() override;
    CodeScanner& codeScanner() override;

    // An X display that is not Wayland's compatibility server.
    static bool isX11Session();

private:
    X11ScreenGrabber& grabber();

    SystemBackends& m_system;
    DesktopBackends& m_desktop;
    LazyBackend<X11ScreenGrabber> m_grabber;
    LazyBackend<X11AreaPicker> m_picker;
    LazyBackend<FfmpegScreenRecorder> m_recorder;
    LazyBackend<TesseractTextRecogniser> m_text;
    LazyBackend<ZbarCodeScanner> m_codes;
};

} // namespace Platform::Linux
