#include "Platform/Permissions/LinuxPermissionProbe.h"

#include "Platform/Input/Evdev/InputDeviceAccess.h"
#include "Platform/Input/Tap/X11InputGate.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace Platform::Linux {

namespace {

QStringList devices(const QString& folder, const QString& pattern)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        paths.append(dir.filePath(name));
    return paths;
}

bool accessible(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

LinuxPermissionProbe::LinuxPermissionProbe()
    : LinuxPermissionProbe(QStringLiteral("/dev"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE") == "wayland")
{
}

LinuxPermissionProbe::LinuxPermissionProbe(QString deviceFolder, QByteArray displayName, bool waylandSession)
    : m_deviceFolder(std::move(deviceFolder)), m_displayName(std::move(displayName)),
      m_waylandSession(waylandSession), m_x11Session(!m_displayName.isEmpty() && !waylandSession)
{
}

QString LinuxPermissionProbe::accessibilityRefusal()
{
    if (!m_accessibilityRefusal)
        m_accessibilityRefusal = X11InputGate::refusal(m_displayName, m_waylandSession).value_or(QString());
    return *m_accessibilityRefusal;
}

Authorization LinuxPermissionProbe::cameraAuthorization()
{
    // Without a camera there is nothing to refuse.
    const QStringList cameras = devices(m_deviceFolder, QStringLiteral("video*"));
    if (cameras.isEmpty())
        return Authorization::authorized;
    const bool usable = std::any_of(cameras.begin(), cameras.end(),
                                    [](const QString& path) { return accessible(path, R_OK | W_OK); });
    return usable ? Authorization::authorized : Authorization::denied;
}

bool LinuxPermissionProbe::canUseInputDevices()
{
    const QByteArray folder = QFile::encodeName(m_deviceFolder);
    return InputDeviceAccess::granted(folder + "/input", folder + "/uinput");
}

std::optional<bool> LinuxPermissionProbe::hasCamera()
{
    return !devices(m_deviceFolder, QStringLiteral("video*")).isEmpty();
}

std::optional<bool> LinuxPermissionProbe::serviceRuns(const QString& busName, bool systemBus)
{
    const QDBusConnection bus = systemBus ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return std::nullopt;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(busName);
    return registered.isValid() ? std::optional(registered.value()) : std::nullopt;
}

Base::Result<void> LinuxPermissionProbe::openSettings(const QUrl&)
{
    return Base::failure(QStringLiteral("Linux has no settings page for this permission, so nothing was opened."));
}

} // namespace Platform::Linux
