#pragma once

#include <QList>
#include <QString>

namespace Features::AppUpdates {

// Version strings as numbers: "Version 2.10.1 (45)" is 2, 10, 1.
class AppVersion {
public:
    static QList<qint64> components(const QString& version);
    // False when either names no number; missing places count as 0.
    static bool isNewer(const QString& version, const QString& than);
};

} // namespace Features::AppUpdates
