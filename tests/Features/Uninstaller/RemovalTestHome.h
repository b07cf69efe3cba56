#pragma once

#include "Features/Uninstaller/AppRemovalTracker.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Folders for the removal watcher's tests: a Trash, ~/Applications and an
// applications folder of entries. An app file holds its id (none when
// empty); its name is the file name without its suffix.
class RemovalTestHome {
public:
    RemovalTestHome();

    bool isValid() const { return m_made; }
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString trash() const { return path(QStringLiteral(".local/share/Trash/files")); }
    QString apps() const { return path(QStringLiteral("Applications")); }
    QString entries() const { return path(QStringLiteral(".local/share/applications")); }

    static bool put(const QString& path, const QByteArray& id);
    // Moves `name` from ~/Applications into the Trash.
    bool throwAway(const QString& name) const;
    static std::optional<Features::Uninstaller::AppRemovalTracker::Identity> identify(const QString& path);

private:
    QTemporaryDir m_root;
    bool m_made = false;
};
