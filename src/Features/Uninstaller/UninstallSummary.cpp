#include "Features/Uninstaller/UninstallSummary.h"

#include <algorithm>

namespace Features::Uninstaller {

namespace {

QString counted(qsizetype count, const QString& one, const QString& many)
{
    return count == 1 ? QStringLiteral("1 ") + one : QString::number(count) + QLatin1Char(' ') + many;
}

} // namespace

QString UninstallSummary::text(const QList<AppLeftover>& items)
{
    const qsizetype apps = std::count_if(items.cbegin(), items.cend(),
        [](const AppLeftover& item) { return item.kind == AppLeftover::Kind::application; });
    const qsizetype files = items.size() - apps;
    if (apps == 0)
        return QStringLiteral("Files of an app");
    const QString appWords = counted(apps, QStringLiteral("app"), QStringLiteral("apps"));
    if (files == 0)
        return appWords;
    return appWords + QStringLiteral(" and ") + counted(files, QStringLiteral("file"), QStringLiteral("files"));
}

} // namespace Features::Uninstaller
