#pragma once

#include "Core/Storage/ReclaimableSafety.h"

#include <QString>

#include <optional>

namespace Features::Storage {

// A known place in the home folder whose contents a tool or the system can
// give back, with what removing it costs and, once measured, its size.
struct ReclaimableItem {
    using Safety = Core::ReclaimableSafety;

    QString id; // the place relative to the home folder, as the catalogue names it
    QString name;
    QString tool;
    QString path; // where the place is on this system
    Safety safety = Safety::regenerates;
    QString explanation;
    std::optional<qint64> bytes;
    std::optional<qint64> fileCount;

    bool operator==(const ReclaimableItem&) const = default;
};

} // namespace Features::Storage
