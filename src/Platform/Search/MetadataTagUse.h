#pragma once

#include <QString>

namespace Platform {

// A tag and how many items carry it.
struct MetadataTagUse {
    QString name;
    qint64 count = 0;

    friend bool operator==(const MetadataTagUse&, const MetadataTagUse&) = default;
};

} // namespace Platform
