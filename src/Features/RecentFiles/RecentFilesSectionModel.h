#pragma once

#include "Features/RecentFiles/RecentFile.h"
#include "Features/RecentFiles/RecentFileFilter.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace Features::RecentFiles {

class RecentFilesService;

// The panel's Recent Files section without its widgets: its texts, the
// filter's menus, and the state of the rename dialog and of the move to the
// Trash confirmation, which call the service. GUI thread.
class RecentFilesSectionModel : public QObject {
    Q_OBJECT
public:
    explicit RecentFilesSectionModel(RecentFilesService& service, QObject* parent = nullptr);

    // The list's text while it is empty: the files the filter hides, else
    // that nothing can be read, else that nothing came.
    static QString emptyText(int hiddenByFilter, const QStringList& deniedFolders);
    // "The system is not letting Tessary read Downloads or Desktop".
    static QString deniedNotice(const QStringList& deniedFolders);
    static QString title(RecentFileAge age);
    static QString title(RecentFileKind kind);
    static QString symbol(RecentFileKind kind);
    // "All kinds", the one kind's title, or "2 kinds".
    static QString kindLabel(const RecentFileFilter& filter);
    static bool showsClear(const RecentFileFilter& filter);
    // The filter with `kind` taken out when it was in, else put in.
    static RecentFileFilter toggled(RecentFileFilter filter, RecentFileKind kind);
    // "Downloads  ·  3h ago  ·  2.4 MB"; no size for folders and empty files.
    static QString subtitle(const RecentFile& file, const QDateTime& now);
    // "Report 2024.pdf" gives "Report 2024".
    static QString nameWithoutExtension(const QString& name);
    static QString trashTitle(const RecentFile& file);

    // The rename dialog: opened for a file with its name less the extension.
    const std::optional<RecentFile>& renaming() const { return m_renaming; }
    const QString& newName() const { return m_newName; }
    void setNewName(const QString& name) { m_newName = name; }
    void beginRename(const RecentFile& file);
    // Hands the typed name to the service, whose refusal shows as its error.
    void confirmRename();
    void cancelRename();

    // The confirmation before moving a file to the Trash.
    const std::optional<RecentFile>& confirmingTrash() const { return m_confirmingTrash; }
    void beginTrash(const RecentFile& file);
    void confirmTrash();
    void cancelTrash();

signals:
    // A dialog opened or closed.
    void dialogsChanged();

private:
    RecentFilesService& m_service;
    std::optional<RecentFile> m_renaming;
    QString m_newName;
    std::optional<RecentFile> m_confirmingTrash;
};

} // namespace Features::RecentFiles
