#pragma once

#include <QDateTime>
#include <QString>

namespace Features::Storage {

// An entry of the Downloads folder worth a look: an installer already used,
// or anything untouched for months.
struct DownloadCandidate {
    enum class Kind { installer, old };

    QString path;
    qint64 bytes = 0;
    QDateTime lastUsed; // the later of its last access and last change
    Kind kind = Kind::old;

    bool operator==(const DownloadCandidate&) const = default;
};

} // namespace Features::Storage
