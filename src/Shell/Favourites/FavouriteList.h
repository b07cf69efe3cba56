#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Shell {

// The edits of the person's favourites, each giving a new list.
class FavouriteList {
public:
    // Without empty ids and repeats; the first of each id keeps its place.
    static QStringList cleaned(const QStringList& ids);
    static QStringList removing(const QString& id, const QStringList& ids);
    // Swaps the id's first occurrence with the element `offset` places on;
    // unchanged when the id is absent or the place lies outside the list.
    static QStringList moving(const QString& id, int offset, const QStringList& ids);
    // The id's 1-based place when it is among the first nine.
    static std::optional<int> digit(const QString& id, const QStringList& ids);
};

} // namespace Shell
