#pragma once

#include "Features/Palette/Engine/PathBrowser.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

namespace Features::Palette {

class FileVerbs;

// The rows of a typed path's entries, in listing order above every other
// row: Return opens the entry (a folder in the file manager), Tab enters
// its completion into the query, Command-Return reveals it and Command-K
// offers the file verbs.
class PathRows {
public:
    PathRows(const FileVerbs& verbs, QString home);

    QList<Shell::Action> rows(const QList<PathBrowser::Entry>& entries) const;

private:
    Shell::Action row(const PathBrowser::Entry& entry, int index) const;

    const FileVerbs& m_verbs;
    QString m_home;
};

} // namespace Features::Palette
