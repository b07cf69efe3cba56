#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// One file or folder the index found, with what the query asked to know.
struct MetadataItem {
    QString path;
    std::optional<qint64> bytes; // absent for folders
    std::optional<QDateTime> modified;
    std::optional<QDateTime> lastUsed;
    // The item's type and every class it belongs to ("public.folder",
    // "public.image", "public.source-code", ...).
    QStringList contentTypes;

    friend bool operator==(const MetadataItem&, const MetadataItem&) = default;
};

} // namespace Platform
