#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace Platform::Linux {

// The desktop's record of recently used files (recently-used.xbel): for each
// local file, the last time an application opened or registered it.
class RecentlyUsedFile {
public:
    using LastUses = QHash<QString, QDateTime>;

    // Entries that are not local files or carry no readable date are left
    // out; malformed XML gives what was read before the fault.
    static LastUses parse(const QByteArray& xml);
};

} // namespace Platform::Linux
