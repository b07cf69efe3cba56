#pragma once

#include "Features/Storage/Scan/ReclaimableItem.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace Features::Storage {

struct HomePlaces;

// The twenty fixed places where developer tools, package managers, local AI
// model tools and the system keep data that can be given back, in a fixed
// order. Plain data: it does not look at whether a place exists.
class ReclaimableCatalogue {
public:
    static QList<ReclaimableItem> all();
    static QList<ReclaimableItem> all(const HomePlaces& places);

    // Tools whose places go to the local AI models category whatever their safety.
    static const QSet<QString>& aiModelTools();
    static bool isAiModelPlace(const ReclaimableItem& item);

    // The AI model places of `catalogue` that lie inside `item`'s place: the
    // item's size leaves them out, so a model never reads as a cache.
    static QStringList placesMeasuredApart(const ReclaimableItem& item, const QList<ReclaimableItem>& catalogue);
};

} // namespace Features::Storage
