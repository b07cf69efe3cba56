#pragma once

#include "Core/Payload/Payload.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Clipboard {

// One item of the clipboard history: what was copied, when it was first
// recorded and last used, whether it is pinned and which application it came
// from.
struct ClipboardEntry {
    QUuid id;
    Core::Payload payload = Core::Payload::text({});
    QDateTime createdAt;
    QDateTime lastUsedAt;
    bool isPinned = false;
    std::optional<QString> sourceDesktopID;
    std::optional<QString> sourceAppName;

    bool operator==(const ClipboardEntry&) const = default;

    // The one line lists show.
    QString preview() const;
    // The secondary size text beside it; a files entry asks the disk which
    // of its files are missing now.
    QString sizeDescription() const;
    // Case- and accent-insensitive containment; the query comes trimmed.
    bool matches(const QString& query) const;
    // What a search looks through: the text, "image W × H", or the files'
    // names joined by spaces.
    QString searchText() const;
    // The same test in two halves, so a list can fold each entry once: the
    // entry's searched text and the query, both folded alike.
    QString searchableText() const;
    static QString foldedQuery(const QString& query);

    // The history file's object; dates are whole-second UTC ("…T…Z").
    QJsonObject toJson() const;
    // Nothing when a required key is missing or of the wrong type.
    static std::optional<ClipboardEntry> fromJson(const QJsonValue& value);

    // Without the spaces and tabs (any Unicode space) at both ends; line
    // breaks stay.
    static QString trimmedOfHorizontalSpace(const QString& text);

    static QString dateText(const QDateTime& date);
    // Only "yyyy-MM-ddTHH:mm:ssZ" is accepted; a fraction is not.
    static std::optional<QDateTime> dateFromText(const QString& text);
};

} // namespace Features::Clipboard
