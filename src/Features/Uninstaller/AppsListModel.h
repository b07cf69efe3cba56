#pragma once

#include "Features/Uninstaller/AppFootprint.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// The Applications page's list and words: what is shown in which order, the
// totals and the sentences, from the apps and their footprints.
class AppsListModel {
public:
    enum class Order { size, name };

    struct Summary {
        qint64 bundleBytes = 0;
        qint64 outsideBytes = 0; // once per id: copies share their data
        qint64 allBytes = 0;
        bool operator==(const Summary&) const = default;
    };

    // The apps whose name holds `search`, measured ones largest first (equal
    // totals by plain name order), then the rest by name.
    static QList<InstalledApp> visibleApps(const QList<InstalledApp>& apps,
        const QHash<QString, AppFootprint>& footprints, const QString& search, Order order);
    static qint64 total(const AppFootprint& footprint);
    // Nothing before the first footprint.
    static std::optional<Summary> summary(const QHash<QString, AppFootprint>& footprints);
    static QString subtitle(qsizetype apps, bool isMeasuring, int done, int total);
    // After putting caches on the cleanup stage; nothing when none was taken.
    static std::optional<QString> stagingMessage(int added);
    static QString cachesEntryTitle(const std::optional<AppFootprint>& footprint);
    static QString outsideSentence(const AppFootprint& footprint);
};

} // namespace Features::Uninstaller
