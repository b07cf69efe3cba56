#pragma once

#include "Features/Storage/Stage/StagedItem.h"

#include <QList>
#include <QString>

namespace Features::Storage {

// What the person confirms before staged items go to the Trash.
struct CleanupConfirmation {
    int count = 0;
    qint64 bytes = 0; // known sizes, a negative one counted as 0
    int holdingRealData = 0; // items nothing rebuilds

    explicit CleanupConfirmation(const QList<StagedItem>& items);

    QString title() const;
    QString message() const;
    QString buttonTitle() const;
};

} // namespace Features::Storage
