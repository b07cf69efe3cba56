#pragma once

#include "Features/Homebrew/HomebrewPackage.h"

#include <QList>
#include <QString>

namespace Features::Homebrew {

// What the Homebrew page shows of the service's list: the rows its filters
// leave, and its subtitle.
class HomebrewPageModel {
public:
    // Outdated only (pinned ones too), then the search text as typed, in the
    // name or the description, letter case aside.
    static QList<HomebrewPackage> visible(const QList<HomebrewPackage>& packages, const QString& search, bool outdatedOnly);
    // "Loading", "42 installed, 3 outdated" or "42 installed".
    static QString summary(bool isLoading, qsizetype packages, qsizetype outdated);
};

} // namespace Features::Homebrew
