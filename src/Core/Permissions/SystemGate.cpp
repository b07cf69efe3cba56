#include "Core/Permissions/SystemGate.h"

#include "Platform/Permissions/PermissionProbe.h"

namespace Core {

namespace {

struct GateDescription {
    const char* rawValue;
    const char* title;
    const char* symbol;
    Tint tint;
    const char* explanation;
};

const GateDescription& describe(SystemGate::Kind kind)
{
    static const GateDescription descriptions[] = {
        {"x11Session", "X11 session", "display", Tint::blue,
         "Global shortcuts, pasting from clipboard history, typing snippets, moving windows, the app switcher, "
         "screenshots, recordings and copying text off the screen. They work through the X server, which a Wayland "
         "session keeps from other programs."},
        {"inputDevices", "Input devices", "keyboard", Tint::orange,
         "Keyboard cleaning and the mouse and keyboard changes you switch on. They take the keyboards and mice for "
         "themselves and type through a virtual device, so until this is given they do nothing."},
        {"camera", "Camera", "camera.fill", Tint::green,
         "The camera preview, only while its mirror is open. Nothing is recorded."},
        {"desktopServices", "Desktop services", "gearshape.2", Tint::gray,
         "Programs of your desktop that Tessary asks for one thing each. A feature whose program is not running "
         "says so when you use it."},
    };
    return descriptions[kind];
}

} // namespace

const QList<SystemGate>& SystemGate::allCases()
{
    static const QList<SystemGate> gates{x11Session, inputDevices, camera, desktopServices};
    return gates;
}

QString SystemGate::rawValue() const
{
    return QString::fromLatin1(describe(m_kind).rawValue);
}

QString SystemGate::title() const
{
    return QString::fromLatin1(describe(m_kind).title);
}

QString SystemGate::symbol() const
{
    return QString::fromLatin1(describe(m_kind).symbol);
}

Tint SystemGate::tint() const
{
    return describe(m_kind).tint;
}

QString SystemGate::explanation() const
{
    return QString::fromUtf8(describe(m_kind).explanation);
}

QString SystemGate::fix(const QString& helper) const
{
    switch (m_kind) {
    case x11Session:
        return QStringLiteral("Log out and choose a session on Xorg at the login screen (on GNOME, \u201CGNOME on "
                              "Xorg\u201D under the gear), then start Tessary again.");
    case inputDevices:
        return QStringLiteral("Run this once in a terminal. It shows the rule it would add for the session at this "
                              "computer and asks before adding it with sudo; log out and back in if the devices are "
                              "still refused:\n")
               + helper;
    case camera:
        return QStringLiteral("Your account may not open the camera: add it to the video group (sudo adduser $USER "
                              "video), then log out and back in.");
    case desktopServices: break;
    }
    return {};
}

PermissionState SystemGate::currentState(Platform::PermissionProbe& probe) const
{
    switch (m_kind) {
    case x11Session:
        if (const QString refusal = probe.accessibilityRefusal(); !refusal.isEmpty())
            return PermissionState::notAllowed(refusal);
        return probe.canRecordScreen() ? PermissionState::allowed()
                                       : PermissionState::notAllowed(QStringLiteral("This is no X11 session."));
    case inputDevices: return probe.canUseInputDevices() ? PermissionState::allowed() : PermissionState::notAllowed();
    case camera:
        if (probe.hasCamera() == false)
            return PermissionState::unknown(QStringLiteral("No camera connected"));
        switch (probe.cameraAuthorization()) {
        case Platform::Authorization::authorized: return PermissionState::allowed();
        case Platform::Authorization::restricted:
        case Platform::Authorization::denied: return PermissionState::notAllowed();
        case Platform::Authorization::notDetermined: break;
        }
        return PermissionState::notAsked();
    case desktopServices: break;
    }
    return PermissionState::unknown(QStringLiteral("One state per program"));
}

} // namespace Core
