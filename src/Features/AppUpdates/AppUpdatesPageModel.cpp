#include "Features/AppUpdates/AppUpdatesPageModel.h"

#include <QLocale>

namespace Features::AppUpdates {

QString AppUpdatesPageModel::subtitle(bool isChecking, qsizetype done, qsizetype total, const std::optional<QDateTime>& lastChecked,
    qsizetype updates)
{
    if (isChecking)
        return QStringLiteral("Checking %1 of %2").arg(done).arg(total);
    if (!lastChecked)
        return QStringLiteral("Not checked yet");
    const QString count = updates == 0 ? QStringLiteral("No updates")
                                       : QString::number(updates) + (updates == 1 ? QStringLiteral(" update") : QStringLiteral(" updates"));
    return count + QStringLiteral(", checked ") + QLocale().toString(lastChecked->time(), QLocale::ShortFormat);
}

QString AppUpdatesPageModel::buttonTitle(const std::optional<QDateTime>& lastChecked)
{
    return lastChecked ? QStringLiteral("Check Again") : QStringLiteral("Check");
}

QString AppUpdatesPageModel::groupTitle(const AppUpdate::Source& source)
{
    if (std::holds_alternative<AppUpdate::Homebrew>(source))
        return QStringLiteral("Homebrew");
    if (std::holds_alternative<AppUpdate::SoftwareCentre>(source))
        return QStringLiteral("Software Centre");
    return QStringLiteral("Developer");
}

QList<AppUpdatesPageModel::Group> AppUpdatesPageModel::groups(const QList<AppUpdate>& updates)
{
    QList<Group> groups;
    for (const std::size_t kind : {std::size_t(0), std::size_t(1), std::size_t(2)}) {
        Group group;
        for (const AppUpdate& update : updates) {
            if (update.source.index() == kind)
                group.updates.append(update);
        }
        if (group.updates.isEmpty())
            continue;
        group.title = groupTitle(group.updates.first().source);
        groups.append(std::move(group));
    }
    return groups;
}

QString AppUpdatesPageModel::versionLine(const UpdatableApp& app, const QString& available)
{
    const QString installed = app.shortVersion ? *app.shortVersion : app.build ? *app.build : QStringLiteral("unknown");
    return installed + QStringLiteral(" \u2192 ") + available;
}

QString AppUpdatesPageModel::othersSummary(qsizetype upToDate, qsizetype unchecked)
{
    return QStringLiteral("%1 up to date, %2 could not be checked").arg(upToDate).arg(unchecked);
}

QString AppUpdatesPageModel::introduction()
{
    return QStringLiteral(
        "Checks the installed apps against Homebrew, the Software Centre and each AppImage's own update feed. Nothing is "
        "sent until you press Check, and nothing is installed by Tessary: each update goes through Homebrew, the Software "
        "Centre or the developer's own download.");
}

QString AppUpdatesPageModel::allClear()
{
    return QStringLiteral("Everything that could be checked is up to date.");
}

} // namespace Features::AppUpdates
