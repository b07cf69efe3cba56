#include "Features/Palette/Rows/Files/PathRows.h"

#include "Base/Text/KeyNames.h"
#include "Features/Palette/Rows/Files/FileRows.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QFileInfo>

namespace Features::Palette {

PathRows::PathRows(const FileVerbs& verbs, QString home)
    : m_verbs(verbs)
    , m_home(std::move(home))
{
}

QList<Shell::Action> PathRows::rows(const QList<PathBrowser::Entry>& entries) const
{
    QList<Shell::Action> rows;
    rows.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        rows.append(row(entries.at(i), int(i)));
    return rows;
}

Shell::Action PathRows::row(const PathBrowser::Entry& entry, int index) const
{
    const QString& path = entry.path;
    return Shell::Action({.id = QStringLiteral("path.") + path,
                          .title = QFileInfo(path).fileName(),
                          .symbol = entry.isDirectory ? QStringLiteral("folder") : QStringLiteral("doc"),
                          .group = QStringLiteral("Files"),
                          .run = [verbs = &m_verbs, path] { verbs->open(path); },
                          .subtitle = entry.isDirectory ? QStringLiteral("Folder   ") + Base::KeyNames::key(QStringLiteral("tab")) + QStringLiteral(" opens it here")
                                                        : FileRows::folderText(path, m_home),
                          .iconPath = path,
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::answerRow(index),
                          .alternate = m_verbs.reveal(path),
                          .more = m_verbs.verbs(path),
                          .completion = entry.completion,
                          .previewURL = QUrl::fromLocalFile(path)});
}

} // namespace Features::Palette
