#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Features::Palette {

class FileVerbs;

// One search-only row per file, as file searches and keyword searches find
// them: Return opens the file, Command-Return reveals it, Command-K offers
// the file verbs. Building reads nothing from the disk.
class FileRows {
public:
    FileRows(const FileVerbs& verbs, QString home);

    QList<Shell::Action> rows(const QStringList& paths) const;

    // The path with the home folder at its start shown as "~"; any other
    // path as it is.
    static QString homeRelative(const QString& path, const QString& home);
    // The folder that holds the path, shown so.
    static QString folderText(const QString& path, const QString& home);

private:
    const FileVerbs& m_verbs;
    QString m_home;
};

} // namespace Features::Palette
