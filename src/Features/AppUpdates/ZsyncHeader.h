#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::AppUpdates {

// The header of a .zsync file, which an AppImage's update information
// points at: the lines up to the first blank one. Only what says whether a
// newer file exists is kept.
struct ZsyncHeader {
    QString filename; // "Filename:"
    QString url; // "URL:", as written; may be relative to the .zsync file
    QByteArray sha1; // "SHA-1:", lower-case hex
    std::optional<qint64> length; // "Length:"

    // Nothing without a "zsync:" line and a 40-digit SHA-1.
    static std::optional<ZsyncHeader> parse(const QByteArray& bytes);
    // "App-2.1-x86_64.AppImage" gives "2.1"; the name when no version shows.
    static QString versionIn(const QString& filename);

    bool operator==(const ZsyncHeader&) const = default;
};

} // namespace Features::AppUpdates
