#pragma once

#include <QString>

namespace Features::Storage {

// Something an application that is no longer installed left behind.
struct OrphanedFile {
    QString path;
    QString identifier; // the application id it is named after
    QString place;      // the label of the place it lies in
    qint64 bytes = 0;

    bool operator==(const OrphanedFile&) const = default;
};

} // namespace Features::Storage
