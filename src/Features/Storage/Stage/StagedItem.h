#pragma once

#include "Features/Storage/Scan/ReclaimableItem.h"

#include <QString>

#include <optional>

namespace Features::Storage {

// Something put on the cleanup stage, exactly as its stager gave it.
struct StagedItem {
    QString path; // not resolved; also its identity
    QString source; // where it was staged from, shown as a tag
    std::optional<qint64> bytes;
    ReclaimableItem::Safety safety = ReclaimableItem::Safety::regenerates;
    QString explanation;
    std::optional<QString> category; // groups the cleanup's summary

    const QString& id() const { return path; }
    bool operator==(const StagedItem&) const = default;
};

} // namespace Features::Storage
