#include "Features/Input/IgnoredApp.h"

#include <algorithm>

namespace Features::Input {

QStringList IgnoredApp::identifiers(const QList<IgnoredApp>& apps)
{
    QStringList identifiers;
    for (const IgnoredApp& app : apps)
        identifiers.append(app.bundleID);
    return identifiers;
}

std::optional<QList<IgnoredApp>> IgnoredApp::added(const QList<IgnoredApp>& apps, const IgnoredApp& app)
{
    if (app.bundleID.isEmpty())
        return std::nullopt;
    for (const IgnoredApp& listed : apps)
        if (listed.bundleID == app.bundleID)
            return std::nullopt;
    QList<IgnoredApp> sorted = apps;
    sorted.append(app);
    std::stable_sort(sorted.begin(), sorted.end(), [](const IgnoredApp& left, const IgnoredApp& right) {
        return QString::localeAwareCompare(left.name.toCaseFolded(), right.name.toCaseFolded()) < 0;
    });
    return sorted;
}

} // namespace Features::Input
