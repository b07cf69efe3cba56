#include "Shell/Favourites/FavouriteList.h"

#include <QSet>

namespace Shell {

QStringList FavouriteList::cleaned(const QStringList& ids)
{
    QSet<QString> seen;
    QStringList result;
    for (const QString& id : ids) {
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            result.append(id);
        }
    }
    return result;
}

QStringList FavouriteList::removing(const QString& id, const QStringList& ids)
{
    QStringList result = ids;
    result.removeAll(id);
    return result;
}

QStringList FavouriteList::moving(const QString& id, int offset, const QStringList& ids)
{
    const qsizetype from = ids.indexOf(id);
    const qsizetype to = from + offset;
    if (from < 0 || to < 0 || to >= ids.size())
        return ids;
    QStringList result = ids;
    result.swapItemsAt(from, to);
    return result;
}

std::optional<int> FavouriteList::digit(const QString& id, const QStringList& ids)
{
    const qsizetype index = ids.indexOf(id);
    if (index < 0 || index >= 9)
        return std::nullopt;
    return int(index) + 1;
}

} // namespace Shell
