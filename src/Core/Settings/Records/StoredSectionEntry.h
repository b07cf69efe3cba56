#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Core {

// One element of the stored section list as read: the section's name as
// plain text, so that names from other versions decode and can be dropped
// instead of making the whole list unreadable.
struct StoredSectionEntry {
    QString section;
    bool isEnabled = false;

    bool operator==(const StoredSectionEntry&) const = default;

    QJsonObject toJson() const;
    // Nothing unless "section" is a text and "isEnabled" a boolean.
    static std::optional<StoredSectionEntry> fromJson(const QJsonObject& object);
};

} // namespace Core
