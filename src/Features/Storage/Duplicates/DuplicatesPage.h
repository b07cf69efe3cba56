#pragma once

#include "Features/Storage/Duplicates/DuplicateGroup.h"
#include "Features/Storage/Duplicates/DuplicateStager.h"
#include "Features/Storage/Stage/StagedItem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

class CleanupStage;

// The rules of the Duplicates page, apart from its widgets: which copy a
// group keeps, what its extras are, when the rest of a group can be added to
// Cleanup, and what a copy put on the stage says about itself.
class DuplicatesPage {
public:
    // How a copy's row reads, the first that applies.
    enum class CopyStatus { kept, comparing, inCleanup, extra, clone };

    static constexpr int groupsPerPage = 60;

    // The path inside the home folder from "~"; any other path unchanged.
    static QString tilde(const QString& path, const QString& home);
    static StagedItem staged(const DuplicateFile& file, const DuplicateFile& kept, const QString& home);

    // The first file of the group at the path recorded for its digest.
    static std::optional<DuplicateFile> keptFile(const DuplicateGroup& group, const QHash<QString, QString>& keptCopy);
    // What removing every copy but the kept one frees.
    static qint64 waste(const DuplicateGroup& group, const QHash<QString, QString>& keptCopy);
    static qint64 recoverable(const QList<DuplicateGroup>& groups, const QHash<QString, QString>& keptCopy);
    // Every other copy of the group, in its order, to be compared with `kept`.
    static QList<DuplicateStager::Job> rest(const DuplicateGroup& group, const DuplicateFile& kept);
    // The rest of every group that has a kept copy.
    static QList<DuplicateStager::Job> extras(const QList<DuplicateGroup>& groups,
                                              const QHash<QString, QString>& keptCopy);
    static bool canAddRest(const DuplicateGroup& group, const QHash<QString, QString>& keptCopy,
                           bool stagerRunning, const CleanupStage& stage);
    static CopyStatus status(const DuplicateFile& file, bool isKept, const std::optional<QString>& checking,
                             const CleanupStage& stage);
    // How many more groups the button offers; 0 hides it.
    static int moreGroups(int groups, int shown);
};

} // namespace Features::Storage
