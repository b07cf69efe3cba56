#pragma once

#include "Features/Snippets/AlfredSnippetEntry.h"

#include <QList>
#include <QString>

namespace Features::Snippets {

// Everything read from one Alfred collection.
struct AlfredCollection {
    QList<AlfredSnippetEntry> entries;
    QString prefix;
    QString suffix;
    // Files of the archive counted as "not a snippet".
    int unreadable = 0;

    bool operator==(const AlfredCollection&) const = default;

    // By name as a file manager orders names (numbers by value, letter case
    // aside); entries whose names compare equal keep their order.
    void sortEntriesByName();
};

} // namespace Features::Snippets
