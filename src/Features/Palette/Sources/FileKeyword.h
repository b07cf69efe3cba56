#pragma once

#include "Platform/Search/MetadataQuery.h"

#include <QString>

#include <optional>

namespace Features::Palette {

// A palette query asking for files by a leading keyword: "open" or "find"
// and part of a name, "in" and words of the text, "tag" and the start of a
// tag, or "tags" alone for the tags in use.
class FileKeyword {
public:
    enum class Kind { open, find, contents, tagged, tags };

    // Nothing when the text starts with no keyword or its argument is too
    // short.
    static std::optional<FileKeyword> parse(const QString& text);

    Kind kind() const { return m_kind; }
    // The name, words or tag, cleaned like every file-search term; empty for
    // `tags`.
    const QString& payload() const { return m_payload; }

    // The index query for it, over the home folder `home`.
    Platform::MetadataQuery metadataQuery(const QString& home) const;

    friend bool operator==(const FileKeyword&, const FileKeyword&) = default;

private:
    FileKeyword(Kind kind, QString payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind;
    QString m_payload;
};

} // namespace Features::Palette
