#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// What one search of the file index asks for. The text is always data: no
// backend reads patterns or query syntax from it.
struct MetadataQuery {
    enum class Kind {
        name,     // files whose name holds `text`, ignoring case
        contents, // files whose text holds every word of `words`, each as the start of a word
        tagged,   // files carrying a tag that starts with `text`, ignoring case
        tags,     // every tag in use, with how many items carry it
    };

    Kind kind = Kind::name;
    QString text;
    QStringList words;
    // Only items inside this folder; empty for the whole computer.
    QString scope;
    // Leaves out application launchers (desktop entries).
    bool excludesApplications = false;
    // Fills in size, modification date and content types of each item.
    bool wantsDetails = false;
    // Fills in when each item was last used.
    bool wantsLastUse = false;
};

} // namespace Platform
