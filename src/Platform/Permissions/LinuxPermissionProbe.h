#pragma once

#include "Platform/Permissions/PermissionProbe.h"

#include <QByteArray>

#include <optional>

namespace Platform::Linux {

// Each permission answered by the Linux gate that corresponds to it, or as
// granted where Linux has none: accessibility is an X11 server offering
// XInput2 and XTest (the input taps' own gate), the input devices are read
// access to the keyboards and write access to uinput, the camera is access
// to the video devices, screen pictures need an X11 session, and a desktop
// service runs while its bus name has an owner. Linux has no prompts and no
// privacy settings page.
class LinuxPermissionProbe : public PermissionProbe {
    Q_OBJECT
public:
    // The devices of this machine and the session of this process.
    LinuxPermissionProbe();
    LinuxPermissionProbe(QString deviceFolder, QByteArray displayName, bool waylandSession);

    bool isAccessibilityTrusted() override { return accessibilityRefusal().isEmpty(); }
    QString accessibilityRefusal() override;
    void promptForAccessibility() override {}
    bool canRecordScreen() override { return m_x11Session; }
    void requestScreenRecording() override {}
    LocationAuthorization locationAuthorization() override { return LocationAuthorization::allowed; }
    void requestLocation() override {}
    Authorization contactsAuthorization() override { return Authorization::authorized; }
    void requestContacts(std::function<void()> answered) override { answered(); }
    Authorization cameraAuthorization() override;
    void requestCamera(std::function<void()> answered) override { answered(); }
    Authorization fullDiskAccess() override { return Authorization::authorized; }
    bool canUseInputDevices() override;
    std::optional<bool> hasCamera() override;
    std::optional<bool> serviceRuns(const QString& busName, bool systemBus) override;
    Base::Result<void> openSettings(const QUrl& address) override;

private:
    QString m_deviceFolder;
    QByteArray m_displayName;
    bool m_waylandSession;
    bool m_x11Session;
    // The X server's extensions stay as they are for the session.
    std::optional<QString> m_accessibilityRefusal;
};

} // namespace Platform::Linux
