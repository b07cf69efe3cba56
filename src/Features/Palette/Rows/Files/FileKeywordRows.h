#pragma once

#include "Features/Palette/Sources/FileKeywordSearch.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace Features::Palette {

class FileKeyword;

// The rows of a file-keyword answer: the tags in use (choosing one lists its
// files), a single row saying nothing is tagged, the files of "find" (Return
// reveals them), or the ordinary file rows for "open", "in" and "tag".
class FileKeywordRows {
public:
    // What the rows reach outside; each may be missing.
    struct Hooks {
        // The ordinary rows of files, whose Return opens them.
        std::function<QList<Shell::Action>(const QList<QUrl>& files)> fileRows = {};
        std::function<QList<Shell::ActionAlternate>(const QUrl& file)> fileVerbs = {};
        std::function<void(const QString& path)> open = {};
        std::function<void(const QString& path)> reveal = {};
        // Replaces the palette's query, as typing would.
        std::function<void(const QString& query)> setQuery = {};
    };

    static QList<Shell::Action> rows(const FileKeywordSearch::Result& result, const FileKeyword& keyword,
                                     const QString& home, const Hooks& hooks);
    static Shell::Action tagRow(const FileKeywordSearch::TagUse& use, const Hooks& hooks);
    static Shell::Action noTagRow();
    // The index could not be searched at all: `problem` says why and what to do.
    static Shell::Action indexProblemRow(const QString& problem);
    static Shell::Action findRow(const QUrl& file, const QString& home, const Hooks& hooks);
};

} // namespace Features::Palette
