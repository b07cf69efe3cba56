#pragma once

#include "Features/AppUpdates/AppcastItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Features::AppUpdates {

// A developer's XML update feed: its finished items in document order, and
// the newest one that can be offered.
class Appcast {
public:
    // Outside bytes: no external entities are ever loaded and entity
    // expansion is capped. The items finished before an error count.
    static QList<AppcastItem> read(const QByteArray& xml);
    // Items of the default channel with a version; those needing a newer
    // system than `systemVersion` are left out when one is given.
    static std::optional<AppcastItem> latest(const QList<AppcastItem>& items, const std::optional<QString>& systemVersion);
    // "feed:version" and "version" read alike.
    static QString localName(const QString& name);

    static constexpr int entityExpansionLimit = 1024;
};

} // namespace Features::AppUpdates
