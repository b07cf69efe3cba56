#include "Features/Palette/Rows/Files/FileRows.h"

#include "Features/Palette/Rows/Files/FileVerbs.h"

#include <QFileInfo>

namespace Features::Palette {

FileRows::FileRows(const FileVerbs& verbs, QString home)
    : m_verbs(verbs)
    , m_home(std::move(home))
{
}

QList<Shell::Action> FileRows::rows(const QStringList& paths) const
{
    QList<Shell::Action> rows;
    rows.reserve(paths.size());
    for (const QString& path : paths) {
        rows.append(Shell::Action({.id = QStringLiteral("file.") + path,
                                   .title = QFileInfo(path).fileName(),
                                   .symbol = QStringLiteral("doc"),
                                   .group = QStringLiteral("Files"),
                                   .run = [verbs = &m_verbs, path] { verbs->open(path); },
                                   .subtitle = folderText(path, m_home),
                                   .iconPath = path,
                                   .isSearchOnly = true,
                                   .remembers = false,
                                   .alternate = m_verbs.reveal(path),
                                   .more = m_verbs.verbs(path),
                                   .previewURL = QUrl::fromLocalFile(path)}));
    }
    return rows;
}

QString FileRows::homeRelative(const QString& path, const QString& home)
{
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    // "/home/bob2" lies beside "/home/bob", not in it.
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QString FileRows::folderText(const QString& path, const QString& home)
{
    return homeRelative(QFileInfo(path).path(), home);
}

} // namespace Features::Palette
