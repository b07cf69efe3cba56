#include "Features/Palette/Rows/Files/FileKeywordRows.h"

#include "Features/Palette/Sources/FileKeyword.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QCoreApplication>

namespace Features::Palette {

namespace {

// The folder's path with the home folder at its start written "~".
QString folderFromHome(const QString& folder, const QString& home)
{
    if (!home.isEmpty() && (folder == home || folder.startsWith(home + u'/')))
        return u'~' + folder.mid(home.size());
    return folder;
}

std::function<void()> onPath(const std::function<void(const QString&)>& effect, const QString& path)
{
    return [effect, path] {
        if (effect)
            effect(path);
    };
}

} // namespace

QList<Shell::Action> FileKeywordRows::rows(const FileKeywordSearch::Result& result, const FileKeyword& keyword,
                                           const QString& home, const Hooks& hooks)
{
    QList<Shell::Action> rows;
    if (result.kind == FileKeywordSearch::Result::Kind::tags) {
        if (result.tags.isEmpty())
            return {noTagRow()};
        for (const FileKeywordSearch::TagUse& use : result.tags)
            rows.append(tagRow(use, hooks));
        return rows;
    }
    if (keyword.kind() != FileKeyword::Kind::find)
        return hooks.fileRows ? hooks.fileRows(result.files) : rows;
    for (const QUrl& file : result.files)
        rows.append(findRow(file, home, hooks));
    return rows;
}

Shell::Action FileKeywordRows::tagRow(const FileKeywordSearch::TagUse& use, const Hooks& hooks)
{
    const QString query = QStringLiteral("tags ") + use.name;
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("tags.") + use.name,
        .title = use.name,
        .symbol = QStringLiteral("tag"),
        .group = QStringLiteral("Files"),
        // After the palette has finished with the row, as a typed query is.
        .run =
            [setQuery = hooks.setQuery, query] {
                if (setQuery)
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [setQuery, query] { setQuery(query); }, Qt::QueuedConnection);
            },
        .subtitle = QString::number(use.count) + (use.count == 1 ? QStringLiteral(" file") : QStringLiteral(" files"))
            + QStringLiteral("   Return lists them"),
        .isSearchOnly = true,
        .remembers = false,
        .keepsPaletteOpen = true,
        .completion = query,
    });
}

Shell::Action FileKeywordRows::noTagRow()
{
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("tags.none"),
        .title = QStringLiteral("No file in your home folder has a file tag"),
        .symbol = QStringLiteral("tag"),
        .group = QStringLiteral("Files"),
        .requirement = QStringLiteral("Nothing tagged"),
        .isSearchOnly = true,
        .remembers = false,
    });
}

Shell::Action FileKeywordRows::indexProblemRow(const QString& problem)
{
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("files.noIndex"),
        .title = QStringLiteral("File names cannot be searched"),
        .symbol = QStringLiteral("exclamationmark.triangle"),
        .group = QStringLiteral("Files"),
        .subtitle = problem,
        .requirement = QStringLiteral("No index"),
        .isSearchOnly = true,
        .remembers = false,
        .largeText = problem,
        .subtitleWraps = true,
    });
}

Shell::Action FileKeywordRows::findRow(const QUrl& file, const QString& home, const Hooks& hooks)
{
    const QString path = file.toLocalFile();
    const QFileInfo info(path);
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("find.") + path,
        .title = info.fileName(),
        .symbol = QStringLiteral("doc"),
        .group = QStringLiteral("Files"),
        .run = onPath(hooks.reveal, path),
        .subtitle = folderFromHome(info.path(), home) + QStringLiteral("   Return reveals it"),
        .iconPath = path,
        .isSearchOnly = true,
        .remembers = false,
        .alternate = Shell::ActionAlternate{QStringLiteral("Open"), QStringLiteral("arrow.right.circle"),
                                            onPath(hooks.open, path)},
        .more = hooks.fileVerbs ? hooks.fileVerbs(file) : QList<Shell::ActionAlternate>(),
        .previewURL = file,
    });
}

} // namespace Features::Palette
