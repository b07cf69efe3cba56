#pragma once

#include "Base/Result.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Core {

// One thing the application itself did to the person's disk.
struct DiskActivityEvent {
    enum class Kind { cleanup, uninstall, compress, scan };

    QUuid id;
    QDateTime date;
    Kind kind = Kind::scan;
    qint64 bytes = 0;
    qint64 count = 0;
    QString summary;
    std::optional<double> duration; // seconds; only scans carry it

    bool operator==(const DiskActivityEvent&) const = default;

    // Only cleanups and uninstalls free space on the disk.
    bool givesBack() const { return kind == Kind::cleanup || kind == Kind::uninstall; }

    static QString kindText(Kind kind);
    static std::optional<Kind> kindFromText(const QString& text);

    // "date" is seconds since 2001-01-01 00:00:00 UTC; "duration" is left out
    // when there is none.
    QJsonObject toJson() const;
    static Base::Result<DiskActivityEvent> fromJson(const QJsonValue& value);
};

} // namespace Core
