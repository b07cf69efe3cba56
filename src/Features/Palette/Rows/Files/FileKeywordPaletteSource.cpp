#include "Features/Palette/Rows/Files/FileKeywordPaletteSource.h"

#include "Features/Palette/Sources/FileKeyword.h"

#include <algorithm>

namespace Features::Palette {

namespace {

// The row saying why the index could not be searched, while it could not.
std::optional<Shell::Action> problemRow(const std::function<QString()>& problem)
{
    const QString sentence = problem ? problem() : QString();
    return sentence.isEmpty() ? std::nullopt : std::optional(FileKeywordRows::indexProblemRow(sentence));
}

} // namespace

FileKeywordPaletteSource::FileKeywordPaletteSource(Searches searches, QString home, FileKeywordRows::Hooks hooks)
    : m_searches(std::move(searches))
    , m_home(std::move(home))
    , m_hooks(std::move(hooks))
{
}

void FileKeywordPaletteSource::files(const QString& query, Deliver deliver)
{
    const std::optional<FileKeyword> keyword = FileKeyword::parse(query);
    if (!keyword) {
        // Without a file row family the names would show nowhere.
        if (!m_searches.names || !m_hooks.fileRows)
            return;
        // Every query is also looked for among file names, but only one that
        // asks for a file hears that the names cannot be searched.
        const bool asksForAFile = looksLikeFileName(query);
        m_searches.names(query, nameLimit,
                         [fileRows = m_hooks.fileRows, deliver, problem = m_searches.namesProblem,
                          asksForAFile](const QList<QUrl>& files) {
                             const bool sayWhy = files.isEmpty() && asksForAFile;
                             if (const std::optional<Shell::Action> row = sayWhy ? problemRow(problem) : std::nullopt)
                                 return deliver({*row});
                             deliver(fileRows(files.mid(0, nameLimit)));
                         });
        return;
    }
    // A name search still running must not answer this query.
    if (m_searches.cancelNames)
        m_searches.cancelNames();
    if (!m_searches.keyword)
        return;
    m_searches.keyword(*keyword, [keyword = *keyword, home = m_home, hooks = m_hooks, deliver,
                                  problem = m_searches.keywordProblem](const FileKeywordSearch::Result& result) {
        const bool found = !result.files.isEmpty() || !result.tags.isEmpty();
        if (const std::optional<Shell::Action> row = found ? std::nullopt : problemRow(problem))
            return deliver({*row});
        deliver(FileKeywordRows::rows(result, keyword, home, hooks));
    });
}

void FileKeywordPaletteSource::cancelFiles()
{
    if (m_searches.cancelNames)
        m_searches.cancelNames();
    if (m_searches.cancelKeyword)
        m_searches.cancelKeyword();
}

bool FileKeywordPaletteSource::looksLikeFileName(const QString& query)
{
    const QString name = query.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (name.contains(u'/') || dot < 0)
        return false;
    const QString extension = name.mid(dot + 1);
    if (extension.isEmpty() || extension.size() > 10 || !extension.front().isLetter())
        return false;
    return std::all_of(extension.cbegin(), extension.cend(), [](QChar character) { return character.isLetterOrNumber(); });
}

bool FileKeywordPaletteSource::blocksFallback(const QString& query) const
{
    return FileKeyword::parse(query).has_value();
}

} // namespace Features::Palette
