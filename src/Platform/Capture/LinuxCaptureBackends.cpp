#include "Platform/Capture/LinuxCaptureBackends.h"

#include "Platform/Capture/FfmpegScreenRecorder.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Capture/X11AreaPicker.h"
#include "Platform/Capture/X11ScreenGrabber.h"
#include "Platform/Capture/ZbarCodeScanner.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"

#include <QGuiApplication>

namespace Platform::Linux {

LinuxCaptureBackends::LinuxCaptureBackends(SystemBackends& system, DesktopBackends& desktop)
    : m_system(system)
    , m_desktop(desktop)
{
}

LinuxCaptureBackends::~LinuxCaptureBackends() = default;

bool LinuxCaptureBackends::isX11Session()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        return false;
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

X11ScreenGrabber& LinuxCaptureBackends::grabber()
{
    return m_grabber.getWith([this] {
        return std::make_unique<X11ScreenGrabber>(qgetenv("DISPLAY"), isX11Session(), m_desktop.windowSystem());
    });
}

ScreenGrabber& LinuxCaptureBackends::screenGrabber()
{
    return grabber();
}

AreaPicker& LinuxCaptureBackends::areaPicker()
{
    return m_picker.getWith([this] {
        X11ScreenGrabber& screen = grabber();
        return std::make_unique<X11AreaPicker>(
            isX11Session(), [&screen] { return screen.windowUnderPointer(); },
            [&screen](quint64 window) { return screen.frameOf(window); });
    });
}

ScreenRecorder& LinuxCaptureBackends::screenRecorder()
{
    return m_recorder.getWith([this] {
        return std::make_unique<FfmpegScreenRecorder>(qgetenv("DISPLAY"), [&system = m_system] {
            return system.systemCommands().path(SystemCommand::ffmpeg);
        });
    });
}

TextRecogniser& LinuxCaptureBackends::textRecogniser()
{
    return m_text.get();
}

CodeScanner& LinuxCaptureBackends::codeScanner()
{
    return m_codes.get();
}

} // namespace Platform::Linux
