#pragma once

#include <QStringList>

#include <functional>

namespace Features::Compress {

// Dropped files and folders as the files they hold: folders at any depth,
// without hidden items, without their "Compressed" folders and without
// following links to folders; files given directly are taken as they are.
class JobExpansion {
public:
    struct Expanded {
        QStringList files;
        // Files left past `limit`, among those `counts` accepts.
        int leftOver = 0;
    };

    // Stops taking at `limit` files, then only counts the rest.
    static Expanded expand(const QStringList& paths, int limit, const std::function<bool(const QString&)>& counts);
};

} // namespace Features::Compress
