#pragma once

#include "Features/Storage/Duplicates/DuplicateStager.h"

#include <QString>

namespace Features::Storage {

// The sentences of the Duplicates page.
class DuplicatesPageTexts {
public:
    static QString summaryLine(int files, int groups, int clones);
    // Empty for a run that added, skipped and left out nothing.
    static QString outcomeLine(const DuplicateStager::Outcome& outcome);
    static QString noneFoundMessage(int clonesLeftAlone, const QString& rootName);
    static QString copiesLine(int files, qint64 bytesEach);
    static QString wasteBadge(qint64 waste);
    static QString moreGroupsTitle(int more);
    static QString comparing(int done, int total);
    static QString clones(int count);
    static QString addRestHelp(const QString& keptName, const QString& keptFolder);
    static QString firstScanMessage();
};

} // namespace Features::Storage
