#pragma once

#include "Core/Payload/Payload.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Shelf {

// One thing on the shelf. A value: the store replaces items, never edits them.
struct ShelfItem {
    enum class Kind { file, text, link, image };

    QUuid id;
    Core::Payload payload = Core::Payload::text({});
    QDateTime addedAt;

    bool operator==(const ShelfItem&) const = default;

    Kind kind() const;
    // The tile's caption; views cut long ones themselves.
    QString title() const;
    // False only for a file item whose first path is gone; asks the file
    // system on every call.
    bool exists() const;
    // The first path of a file item; nothing for other kinds or no paths.
    std::optional<QString> firstPath() const;

    // {"id": upper-case UUID, "payload": {...}, "addedAt": seconds since 2001}
    QJsonObject toJson() const;
    // Nothing unless all three members are present in their forms.
    static std::optional<ShelfItem> fromJson(const QJsonObject& object);
};

} // namespace Features::Shelf
