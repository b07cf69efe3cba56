#pragma once

#include <QDateTime>

namespace Features::Storage {

// One cleanup: when, how much it gave back and how many entries it moved.
struct CleanupRecord {
    QDateTime date;
    qint64 bytes = 0;
    int count = 0;

    bool operator==(const CleanupRecord&) const = default;
};

} // namespace Features::Storage
