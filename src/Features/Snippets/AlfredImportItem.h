#pragma once

#include "Features/Snippets/Snippet.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace Features::Snippets {

// One row of an Alfred import plan: the snippet importing would add, or why
// it is switched off or left out.
struct AlfredImportItem {
    // The row's own; not the snippet's.
    QUuid id;
    // Alfred's name, shown and never kept.
    QString name;
    Snippet snippet;
    // Absent when the snippet expands at once.
    std::optional<QString> reason;
    // Same trigger and expansion as a snippet here already: never imported.
    bool isDuplicate = false;
    QStringList keptPlaceholders;
    QStringList adjustedPlaceholders;

    bool operator==(const AlfredImportItem&) const = default;
};

} // namespace Features::Snippets
