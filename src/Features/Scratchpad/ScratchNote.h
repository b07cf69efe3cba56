#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Scratchpad {

// One note of the scratchpad: its text as typed and when it was made or last
// changed.
struct ScratchNote {
    QUuid id;
    QString text;
    QDateTime modified;

    // A new empty note.
    static ScratchNote blank(const QDateTime& now);

    // The first line that says something, without its Markdown marks ("#",
    // "-", "*", ">"), at most 40 characters; "Untitled" when there is none.
    QString title() const;
    // What an export proposes: the title with "/" made "-", then ".md".
    QString exportFileName() const;
    // Nothing but white space and line breaks: closing it asks nothing.
    bool isBlank() const;

    // "id" (upper case), "text", "modified" in seconds since 2001-01-01 UTC.
    QJsonObject toJson() const;
    // Nothing when a member is missing or of another kind, or the date is not
    // one a writer of ours gives.
    static std::optional<ScratchNote> fromJson(const QJsonObject& object);

    bool operator==(const ScratchNote&) const = default;
};

} // namespace Features::Scratchpad
