#pragma once

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Core {

// One result of the Find page's search, identified by its path.
struct FoundFile {
    QUrl url;
    std::optional<qint64> bytes; // absent for folders
    std::optional<QDateTime> modified;
    std::optional<QDateTime> lastUsed;
    QStringList contentTypes; // its type and every class it belongs to
    int score = 4;            // 0 matches the term best, 4 worst

    friend bool operator==(const FoundFile&, const FoundFile&) = default;
};

} // namespace Core
