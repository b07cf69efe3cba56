#include "Features/AppUpdates/UpdatableApp.h"

namespace Features::AppUpdates {

std::optional<QUrl> UpdatableApp::feedOf(const QString& updateInformation)
{
    const QStringList parts = updateInformation.split(QLatin1Char('|'));
    if (parts.size() != 2 || parts.first() != QLatin1String("zsync"))
        return std::nullopt;
    const QUrl url(parts.at(1).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString UpdatableApp::managerName(SoftwareManager manager)
{
    switch (manager) {
    case SoftwareManager::apt:
        return QStringLiteral("APT");
    case SoftwareManager::flatpak:
        return QStringLiteral("Flatpak");
    case SoftwareManager::snap:
        break;
    }
    return QStringLiteral("Snap");
}

} // namespace Features::AppUpdates
