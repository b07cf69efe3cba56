#pragma once

#include "Features/Palette/Rows/Files/FileKeywordRows.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Palette {

class FileKeyword;

// The palette's file rows for a typed query: a file keyword ("open",
// "find", "in", "tag", "tags") runs the keyword search, anything else the
// search of names, at most 12 files. A keyword query gets no web fallback.
// A search that finds nothing because the index cannot be searched gives one
// row saying why and what to do, where a file was asked for: a keyword, or a
// query that looks like a file's name.
class FileKeywordPaletteSource : public Shell::PaletteSource {
public:
    using Files = std::function<void(const QList<QUrl>& files)>;
    using Answer = std::function<void(const FileKeywordSearch::Result& result)>;
    // The two searches; a new search ends the one before.
    struct Searches {
        std::function<void(const QString& term, int limit, Files completion)> names = {};
        std::function<void()> cancelNames = {};
        std::function<void(const FileKeyword& keyword, Answer completion)> keyword = {};
        std::function<void()> cancelKeyword = {};
        // Why the last search of each could not look at the index at all;
        // empty when it could.
        std::function<QString()> namesProblem = {};
        std::function<QString()> keywordProblem = {};
    };

    static constexpr int nameLimit = 12;

    FileKeywordPaletteSource(Searches searches, QString home, FileKeywordRows::Hooks hooks);

    void files(const QString& query, Deliver deliver) override;
    void cancelFiles() override;
    bool blocksFallback(const QString& query) const override;

    // A name with an extension ("report.pdf", ".bashrc"), not a number
    // ("3.5 kg") or a path.
    static bool looksLikeFileName(const QString& query);

private:
    Searches m_searches;
    QString m_home;
    FileKeywordRows::Hooks m_hooks;
};

} // namespace Features::Palette
