#pragma once

#include "Base/Result.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {

// What the system reports of a permission it can tell fully.
enum class Authorization { notDetermined, restricted, denied, authorized };

// The location permission as the Wi-Fi name needs it.
enum class LocationAuthorization { notAsked, allowed, refused };

// The system's privacy permissions: readings that never prompt, requests that
// may, and the settings page where the person changes them. Everything runs
// on the GUI thread except `serviceRuns`, which may block and runs on a
// worker.
class PermissionProbe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAccessibilityTrusted() = 0;
    // Why accessibility cannot be granted on this system at all, in one
    // sentence; empty where the person could grant it.
    virtual QString accessibilityRefusal() { return {}; }
    // Shows the system's prompt when it has not been answered yet.
    virtual void promptForAccessibility() = 0;

    virtual bool canRecordScreen() = 0;
    virtual void requestScreenRecording() = 0;

    virtual LocationAuthorization locationAuthorization() = 0;
    virtual void requestLocation() = 0;

    virtual Authorization contactsAuthorization() = 0;
    // `answered` runs on any thread once the person has answered.
    virtual void requestContacts(std::function<void()> answered) = 0;

    virtual Authorization cameraAuthorization() = 0;
    virtual void requestCamera(std::function<void()> answered) = 0;

    virtual Authorization fullDiskAccess() = 0;

    // Read access to the keyboards and mice and write access to the
    // virtual-device node, which the changes that take over input need.
    virtual bool canUseInputDevices() { return false; }
    // Whether a camera is connected at all; nothing where it cannot be told.
    virtual std::optional<bool> hasCamera() { return std::nullopt; }
    // Whether a program owns `busName` on the session bus (or the system
    // bus); nothing when that bus cannot be reached. May wait for the bus:
    // call it on a worker.
    virtual std::optional<bool> serviceRuns(const QString& busName, bool systemBus)
    {
        Q_UNUSED(busName);
        Q_UNUSED(systemBus);
        return std::nullopt;
    }

    // Opens the settings page at `address`; the failure tells the person why
    // nothing opened.
    virtual Base::Result<void> openSettings(const QUrl& address) = 0;

signals:
    // The accessibility settings changed; taps refused before may now work.
    void accessibilityChanged();
};

} // namespace Platform
