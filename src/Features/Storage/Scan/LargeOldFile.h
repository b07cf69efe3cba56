#pragma once

#include <QDateTime>
#include <QString>

namespace Features::Storage {

// A large file untouched for a long time. Nothing makes these yet; the
// categories handle whatever list they are given.
struct LargeOldFile {
    QString path;
    qint64 bytes = 0;
    QDateTime modifiedAt;

    bool operator==(const LargeOldFile&) const = default;
};

} // namespace Features::Storage
