#pragma once

#include "Features/Storage/Cleanup/DiskCategory.h"
#include "Features/Storage/Stage/StagedItem.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

class CleanupStage;

// The Cleanup page's rules that do not depend on widgets: what the move
// button will move, how much of a long list shows, the lines under a
// category and an item, and the widths of the space bar.
class CleanupPageRules {
public:
    static constexpr int shownItems = 40;

    // Everything staged, then the chosen items not staged yet.
    static QList<StagedItem> willMove(const QList<StagedItem>& staged, const QList<StagedItem>& chosen);
    // How many candidates the item list shows.
    static qsizetype shownCount(const DiskCategory& category, bool showingAll);
    // True when the category's candidates have two safety levels or more.
    static bool isMixed(const DiskCategory& category);
    // "1 item", "N items", or the ticked size when only part is ticked.
    static QString subline(const DiskCategory& category, qint64 ticked);
    static QString itemDetail(const DiskCandidate& candidate, const QDateTime& now);
    // The folder holding a path, with the home folder written as "~".
    static QString folderShown(const QString& path, const QString& home);
    // Figures never go below zero.
    static QString size(qint64 bytes);
    // "free on Data once the Trash is emptied": a volume named within a
    // sentence, the unnamed one as "this computer".
    static QString freeAfterLine(const QString& volumeName);

    struct SpaceBar {
        double usedWidth = 0;
        double movingWidth = 0;
        double freeWidth = 0;
        bool operator==(const SpaceBar&) const = default;
    };
    static SpaceBar spaceBar(qint64 total, qint64 available, qint64 moving, double width);

    // Stages each chosen item and moves the whole stage to the Trash. A
    // chosen item the stage refuses is named among its failures, since the
    // confirmation counted it.
    static void move(CleanupStage& stage, const QList<StagedItem>& chosen);
};

} // namespace Features::Storage
