#include "Core/Permissions/TessaryPermission.h"

#include "Core/Permissions/PrivacySettings.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Core {

using Platform::Authorization;
using Platform::LocationAuthorization;

namespace {

struct Description {
    const char* rawValue;
    const char* title;
    const char* symbol;
    Tint tint;
    const char* anchor;
    const char* explanation;
};

const Description& describe(TessaryPermission::Kind kind)
{
    static const Description descriptions[] = {
        {"accessibility", "Accessibility", "accessibility", Tint::blue, "Privacy_Accessibility",
         "Pasting from clipboard history, typing snippets, moving windows, keyboard cleaning, searching the front "
         "app's menus, acting on the selection, keeping recent notifications, noticing when a chosen app's last "
         "window closes, the app switcher and task bar previews, and the mouse and keyboard changes you switch on."},
        {"screenRecording", "Screen Recording", "rectangle.dashed.badge.record", Tint::purple, "Privacy_ScreenCapture",
         "Screenshots, recordings, pins and copying text off the screen, only when you take one, and window pictures "
         "in the app switcher and task bar previews when you choose them. They need an X11 session."},
        {"automation", "Automation", "gearshape.2", Tint::gray, "Privacy_Automation",
         "Asking another app to do one thing you pressed: the desktop to switch dark mode, the file manager for the "
         "selection, your terminal to open a server, your music player to play."},
        {"location", "Location", "location.fill", Tint::blue, "Privacy_LocationServices",
         "The name of your Wi-Fi network, which NetworkManager tells any program of yours. Tessary never reads "
         "your position."},
        {"contacts", "Contacts", "person.crop.circle", Tint::brown, "Privacy_Contacts",
         "Finding people in the palette, when contacts search is switched on. Read into memory, never saved or sent."},
        {"camera", "Camera", "camera.fill", Tint::green, "Privacy_Camera",
         "The camera preview, only while its mirror is open. Nothing is recorded."},
        {"fullDiskAccess", "Full Disk Access", "externaldrive.fill", Tint::indigo, "Privacy_AllFiles",
         "Searching Safari's bookmarks in the palette, and noticing apps thrown away from outside Applications."},
    };
    return descriptions[kind];
}

// Kinds the system reports only as granted or not: not granted reads as not
// asked until the program has asked once in this run.
PermissionState grantedOrAsked(bool granted, bool promptedThisSession)
{
    if (granted)
        return PermissionState::allowed();
    return promptedThisSession ? PermissionState::notAllowed() : PermissionState::notAsked();
}

PermissionState fromAuthorization(Authorization authorization)
{
    switch (authorization) {
    case Authorization::notDetermined: return PermissionState::notAsked();
    case Authorization::restricted:
    case Authorization::denied: return PermissionState::notAllowed();
    case Authorization::authorized: break;
    }
    return PermissionState::allowed();
}

// The system's answers arrive on a queue of its own.
std::function<void()> onGuiThread(std::function<void()> completion)
{
    return [completion = std::move(completion)] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), completion, Qt::QueuedConnection);
    };
}

} // namespace

const QList<TessaryPermission>& TessaryPermission::allCases()
{
    static const QList<TessaryPermission> kinds{accessibility, screenRecording, automation, location,
                                                contacts,      camera,          fullDiskAccess};
    return kinds;
}

std::optional<TessaryPermission> TessaryPermission::fromRawValue(const QString& rawValue)
{
    for (TessaryPermission kind : allCases())
        if (kind.rawValue() == rawValue)
            return kind;
    return std::nullopt;
}

QString TessaryPermission::rawValue() const
{
    return QString::fromLatin1(describe(m_kind).rawValue);
}

QString TessaryPermission::title() const
{
    return QString::fromLatin1(describe(m_kind).title);
}

QString TessaryPermission::symbol() const
{
    return QString::fromLatin1(describe(m_kind).symbol);
}

Tint TessaryPermission::tint() const
{
    return describe(m_kind).tint;
}

QString TessaryPermission::anchor() const
{
    return QString::fromLatin1(describe(m_kind).anchor);
}

QString TessaryPermission::explanation() const
{
    return QString::fromUtf8(describe(m_kind).explanation);
}

QString TessaryPermission::systemSettingsAddress() const
{
    return PrivacySettings::address(anchor());
}

PermissionState TessaryPermission::currentState(bool promptedThisSession, Platform::PermissionProbe& probe) const
{
    switch (m_kind) {
    case accessibility:
        // Where the system can never grant it, asking again changes nothing.
        if (const QString refusal = probe.accessibilityRefusal(); !refusal.isEmpty())
            return PermissionState::notAllowed(refusal);
        return grantedOrAsked(probe.isAccessibilityTrusted(), promptedThisSession);
    case screenRecording: return grantedOrAsked(probe.canRecordScreen(), promptedThisSession);
    // Consent is given per target application.
    case automation: return PermissionState::unknown(QStringLiteral("Asked by each app the first time"));
    case location:
        switch (probe.locationAuthorization()) {
        case LocationAuthorization::notAsked: return PermissionState::notAsked();
        case LocationAuthorization::allowed: return PermissionState::allowed();
        case LocationAuthorization::refused: return PermissionState::notAllowed();
        }
        break;
    case contacts: return fromAuthorization(probe.contactsAuthorization());
    case camera: return fromAuthorization(probe.cameraAuthorization());
    case fullDiskAccess:
        switch (probe.fullDiskAccess()) {
        case Authorization::authorized: return PermissionState::allowed();
        case Authorization::restricted:
        case Authorization::denied: return PermissionState::notAllowed();
        case Authorization::notDetermined: break;
        }
        return PermissionState::unknown(QStringLiteral("Could not be checked"));
    }
    return PermissionState::unknown(QStringLiteral("Could not be checked"));
}

Base::Result<void> TessaryPermission::request(Platform::PermissionProbe& probe, std::function<void()> completion,
                                              const std::function<void(bool)>& screenRecordingAsked) const
{
    Base::Result<void> opened;
    switch (m_kind) {
    case accessibility:
        probe.promptForAccessibility();
        break;
    case screenRecording:
        probe.requestScreenRecording();
        // A new grant takes effect only once the program opens again.
        if (screenRecordingAsked)
            screenRecordingAsked(probe.canRecordScreen());
        break;
    case automation:
    case fullDiskAccess:
        opened = openSystemSettings(probe);
        break;
    case location:
        if (probe.locationAuthorization() == LocationAuthorization::notAsked)
            probe.requestLocation();
        else
            opened = openSystemSettings(probe);
        break;
    case contacts:
        probe.requestContacts(onGuiThread(std::move(completion)));
        return {};
    case camera:
        probe.requestCamera(onGuiThread(std::move(completion)));
        return {};
    }
    if (completion)
        completion();
    return opened;
}

Base::Result<void> TessaryPermission::openSystemSettings(Platform::PermissionProbe& probe) const
{
    return PrivacySettings::open(anchor(), probe);
}

} // namespace Core
