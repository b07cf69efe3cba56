#include "Shell/Settings/IgnoredApp.h"

#include <algorithm>

namespace Shell {

QStringList IgnoredApp::identifiers(const QList<IgnoredApp>& apps)
{
    QStringList identifiers;
    for (const IgnoredApp& app : apps)
        identifiers.append(app.desktopID);
    return identifiers;
}

std::optional<QList<IgnoredApp>> IgnoredApp::added(const QList<IgnoredApp>& apps, const IgnoredApp& app)
{
    if (app.desktopID.isEmpty())
        return std::nullopt;
    for (const IgnoredApp& listed : apps)
        if (listed.desktopID == app.desktopID)
            return std::nullopt;
    QList<IgnoredApp> more = apps;
    more.append(app);
    return sorted(std::move(more));
}

QList<IgnoredApp> IgnoredApp::sorted(QList<IgnoredApp> apps)
{
    std::stable_sort(apps.begin(), apps.end(), [](const IgnoredApp& left, const IgnoredApp& right) {
        return QString::localeAwareCompare(left.name.toCaseFolded(), right.name.toCaseFolded()) < 0;
    });
    return apps;
}

} // namespace Shell
