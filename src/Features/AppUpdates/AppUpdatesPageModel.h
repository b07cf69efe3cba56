#pragma once

#include "Features/AppUpdates/AppUpdate.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::AppUpdates {

// What the Updates tab says: its subtitle, its button, and the updates
// grouped by where they come from.
class AppUpdatesPageModel {
public:
    struct Group {
        QString title;
        QList<AppUpdate> updates;
        bool operator==(const Group&) const = default;
    };

    // "Checking 3 of 40", "Not checked yet", "2 updates, checked 14:05".
    static QString subtitle(bool isChecking, qsizetype done, qsizetype total, const std::optional<QDateTime>& lastChecked,
        qsizetype updates);
    static QString buttonTitle(const std::optional<QDateTime>& lastChecked);
    // Homebrew, then the software centre, then the developers' feeds; an
    // empty group is left out.
    static QList<Group> groups(const QList<AppUpdate>& updates);
    static QString groupTitle(const AppUpdate::Source& source);
    // "1.2 → 1.3", with "unknown" for an app that names no version.
    static QString versionLine(const UpdatableApp& app, const QString& available);
    // "12 up to date, 3 could not be checked".
    static QString othersSummary(qsizetype upToDate, qsizetype unchecked);
    static QString introduction();
    static QString allClear();
};

} // namespace Features::AppUpdates
