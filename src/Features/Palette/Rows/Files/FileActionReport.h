#pragma once

#include "Features/FileOperations/FileOperations.h"

#include <QString>
#include <QStringList>

namespace Features::Palette {

// What the palette says after moving, copying or zipping files: one overlay
// line and one log line. Pure.
struct FileActionReport {
    QString text;
    QString symbol;
    bool failed = false;
    QString logLine;

    // The file name of one item, else the count and " items".
    static QString countPhrase(const QStringList& paths);
    // The first refusal alone when any; else "Moved a.txt to Folder".
    static FileActionReport transfer(const FileOperations::FileOperations::Transfer& result, bool moving,
                                     const QString& destination);
    static FileActionReport compressed(const FileOperations::FileOperations::Compressed& result, int items, qint64 ms);
    static FileActionReport compressFailed(const QString& reason);

    bool operator==(const FileActionReport&) const = default;
};

} // namespace Features::Palette
