#include "Core/Permissions/PrivacySettings.h"

#include "Platform/Permissions/PermissionProbe.h"

#include <QUrl>

namespace Core {

QString PrivacySettings::address(const QString& anchor)
{
    return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") + anchor;
}

Base::Result<void> PrivacySettings::open(const QString& anchor, Platform::PermissionProbe& probe)
{
    const QUrl url(address(anchor), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    return probe.openSettings(url);
}

} // namespace Core
