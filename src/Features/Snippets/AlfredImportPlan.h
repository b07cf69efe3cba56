#pragma once

#include "Features/Snippets/AlfredImportItem.h"

#include <QList>

namespace Features::Snippets {

struct AlfredCollection;

// What importing an Alfred collection would do, item by item. Pure: making
// one changes nothing.
struct AlfredImportPlan {
    // One per entry, in the entries' order.
    QList<AlfredImportItem> items;
    int unreadable = 0;

    bool operator==(const AlfredImportPlan&) const = default;

    // The items that are no duplicates, in order: what Import adds.
    QList<AlfredImportItem> importing() const;
    int enabledCount() const;
    int switchedOffCount() const;
    int duplicateCount() const;
    int keptPlaceholderCount() const;
    int adjustedPlaceholderCount() const;

    // Duplicates are judged against `existing` alone; clashes against
    // `existing` and the snippets switched on earlier in this plan.
    static AlfredImportPlan make(const AlfredCollection& collection, const QList<Snippet>& existing);

    static inline const QString alreadyHere = QStringLiteral("Already here");
    static inline const QString noKeyword = QStringLiteral("No keyword in Alfred");
    static inline const QString notAutomatic = QStringLiteral("Alfred did not expand this one automatically");
};

} // namespace Features::Snippets
