#include "Platform/Permissions/LinuxPermissionProbe.h"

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
    : LinuxPermissionProbe(QStringLiteral("/dev/input"), QStringLiteral("/dev"),
                           !qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland")
{
}

LinuxPermissionProbe::LinuxPermissionProbe(QString inputDeviceFolder, QString deviceFolder, bool x11Session)
    : m_inputDeviceFolder(std::move(inputDeviceFolder)), m_deviceFolder(std::move(deviceFolder)),
      m_x11Session(x11Session)
{
}

bool LinuxPermissionProbe::isAccessibilityTrusted()
{
    const QStringList inputs = devices(m_inputDeviceFolder, QStringLiteral("event*"));
    return std::any_of(inputs.begin(), inputs.end(), [](const QString& path) { return accessible(path, R_OK); });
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

Base::Result<void> LinuxPermissionProbe::openSettings(const QUrl&)
{
    return Base::failure(QStringLiteral("Linux has no settings page for this permission, so nothing was opened."));
}

} // namespace Platform::Linux
