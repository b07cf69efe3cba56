#include "Features/Homebrew/HomebrewPageModel.h"

namespace Features::Homebrew {

QList<HomebrewPackage> HomebrewPageModel::visible(const QList<HomebrewPackage>& packages, const QString& search, bool outdatedOnly)
{
    QList<HomebrewPackage> shown;
    for (const HomebrewPackage& package : packages) {
        if (outdatedOnly && !package.isOutdated())
            continue;
        if (!search.isEmpty() && !package.name.contains(search, Qt::CaseInsensitive)
            && !package.description.value_or(QString()).contains(search, Qt::CaseInsensitive))
            continue;
        shown.append(package);
    }
    return shown;
}

QString HomebrewPageModel::summary(bool isLoading, qsizetype packages, qsizetype outdated)
{
    if (isLoading && packages == 0)
        return QStringLiteral("Loading");
    if (outdated > 0)
        return QStringLiteral("%1 installed, %2 outdated").arg(packages).arg(outdated);
    return QStringLiteral("%1 installed").arg(packages);
}

} // namespace Features::Homebrew
