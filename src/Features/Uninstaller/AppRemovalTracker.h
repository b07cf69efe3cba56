#pragma once

#include "Features/Uninstaller/RemovedApp.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace Features::Uninstaller {

// What the removal watcher compares from one look to the next: the AppImages
// in the Trash, and the apps of each watched folder with their ids. Each
// look lists the folders and reads identities, so it runs off the GUI
// thread; one thread at a time.
class AppRemovalTracker {
public:
    struct Identity {
        QString id;
        QString name;
        bool operator==(const Identity&) const = default;
    };
    // Reads who the app at a path is; nothing when it cannot say.
    using Identify = std::function<std::optional<Identity>(const QString& path)>;

    struct Folder {
        QString path;
        QString suffix; // ".AppImage" or ".desktop"
    };

    // `trash` is the Trash's files folder, watched for arriving AppImages.
    AppRemovalTracker(QString trash, QList<Folder> folders, Identify identify);

    // Lists everything afresh; forgets what the folders held before.
    void start();
    bool canReadTrash() const { return m_canReadTrash; }
    // The folders that could be listed at the start, the Trash first.
    QStringList trackedFolders() const;

    // The apps gone since the last look, the Trash's first; an id reported
    // in the last 60 seconds is not reported again.
    QList<RemovedApp> check(const QDateTime& now);

    // The names in `folder` ending in `suffix` (case counts); nothing when
    // it cannot be listed.
    static std::optional<QSet<QString>> namesIn(const QString& folder, const QString& suffix);
    // (arrived, departed) from `before` to `after`.
    static std::pair<QSet<QString>, QSet<QString>> changes(const QSet<QString>& before, const QSet<QString>& after);

    static constexpr qint64 reportQuietSeconds = 60;

private:
    QHash<QString, Identity> identities(const QString& folder, const QSet<QString>& names) const;
    void checkTrash(QList<RemovedApp>& found);
    void checkFolder(const Folder& folder, QList<RemovedApp>& found);

    QString m_trash;
    QList<Folder> m_folders;
    Identify m_identify;
    bool m_canReadTrash = false;
    QSet<QString> m_trashContents;
    QHash<QString, QHash<QString, Identity>> m_known; // by folder, by name
    QHash<QString, QDateTime> m_reported; // by id
};

} // namespace Features::Uninstaller
