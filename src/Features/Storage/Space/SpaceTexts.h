#pragma once

#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Features/Storage/Space/FolderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Features::Storage {

// The words of the Space page: kind labels, crumb names, paths as the
// person reads them, the inspector's facts and why something cannot be
// staged. Pure but for the clock given.
class SpaceTexts {
public:
    using Fact = std::pair<QString, QString>;

    // The legend's label; "Everything else" for other.
    static QString kindLabel(FolderKind kind);
    // In legend order, the kinds that at least one entry has.
    static QList<FolderKind> kindsPresent(const QList<FolderItem>& entries);

    // The root's name among the available roots at index 0, else the last
    // component of the path.
    static QString crumbName(const QString& path, int index, const QList<LargeFileScanner::Root>& roots);
    static QString lastComponent(const QString& path);
    // "~" for the home folder and what lies beneath it; other paths as they are.
    static QString tilde(const QString& path, const QString& home);

    // "Items here", "Files inside" and, once measured, "Measured in".
    static QList<Fact> summaryFacts(const QList<FolderItem>& entries, std::optional<double> lastScanSeconds);
    // The selected child's share of a volume of `capacity`; none without one.
    static std::optional<double> share(const FolderItem& child, std::optional<qint64> capacity);
    static QList<Fact> detailFacts(const FolderItem& child, const QString& volumeName, std::optional<double> share,
                                   const QDateTime& now);
    // The filled part of a share bar: at least 3, at most the track.
    static qreal shareBarWidth(double share, qreal trackWidth);

    // Why `child` may not go on the cleanup stage.
    static QString refusal(const FolderItem& child, const QString& home);
};

} // namespace Features::Storage
