#pragma once

#include <QDateTime>
#include <QString>

namespace Features::RecentFiles {

// An item lying directly in a watched folder.
struct RecentFile {
    QString url; // its path
    QString name; // as shown
    QString folder; // the label of the watched folder it was found in
    qint64 size = 0; // 0 for folders
    QDateTime modifiedAt;
    bool isDirectory = false;

    bool operator==(const RecentFile&) const = default;

    // The short age text shown everywhere ("5m ago"); a date in the future
    // is "just now".
    static QString ago(const QDateTime& date, const QDateTime& now);
    // The key of a file's version in caches (`Core::FileVersionKey`).
    static QString fileKey(const QString& path, const QDateTime& modifiedAt);
};

} // namespace Features::RecentFiles
