#pragma once

#include "Features/RecentFiles/UI/DownloadsInProgressCard.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QAbstractButton;
class QToolButton;
class QVBoxLayout;

namespace UI {
class DraggableRow;
}

namespace Core {
class ThumbnailCache;
}

namespace Features::RecentFiles {

class DownloadsMonitor;
class FileIconCache;
class RecentFilesSectionModel;
class RecentFilesService;
struct RecentFile;

// The panel's Recent Files section: which folders cannot be read, the
// downloads in progress, the filter by age and kind, the newest files to
// open, drag out, reveal, open with another application, copy, rename,
// share and move to the Trash, and the last refusal. Polls the downloads
// only while its window is on screen.
class RecentFilesSection : public QWidget {
    Q_OBJECT

public:
    struct Ways {
        // Hands a data file to its default application; never runs one.
        std::function<void(const QString& path)> open = {};
        std::function<void(const QString& path)> reveal = {};
        std::function<void(const QString& path)> share = {};
        std::function<void(const QString& text)> copyText = {};
        DownloadsInProgressCard::Ways downloads = {};
        std::function<QDateTime()> now = {};
    };

    RecentFilesSection(RecentFilesService& service, Core::ThumbnailCache& thumbnails, FileIconCache& icons,
                       DownloadsMonitor& downloads, Ways ways, QWidget* parent = nullptr);
    ~RecentFilesSection() override;

    RecentFilesSectionModel& model() { return *m_model; }
    QWidget* deniedCard() const { return m_denied; }
    QLabel* deniedLabel() const { return m_deniedText; }
    DownloadsInProgressCard* downloadsCard() const { return m_downloads; }
    QToolButton* ageMenuButton() const { return m_age; }
    QAbstractButton* clearButton() const { return m_clear; }
    // Shown while the list is empty.
    QLabel* emptyLabel() const { return m_empty; }
    QList<UI::DraggableRow*> rows() const { return m_rows; }
    QLabel* errorLabel() const { return m_error; }
    // The row's context menu, made afresh.
    QMenu* menuFor(const RecentFile& file);
    // The dialogs on screen, if any.
    QDialog* renameDialog() const { return m_renameDialog; }
    QMessageBox* trashConfirmation() const { return m_trashConfirmation; }

private:
    QWidget* makeFilterBar();
    UI::DraggableRow* makeRow(const RecentFile& file);
    QPixmap preview(const RecentFile& file) const;
    void showFiles();
    void showFilter();
    void fillAgeMenu();
    void fillKindMenu();
    void showNotices();
    void showDownloads();
    void showDialogs();

    RecentFilesService& m_service;
    Core::ThumbnailCache& m_thumbnails;
    FileIconCache& m_icons;
    DownloadsMonitor& m_downloadsMonitor;
    Ways m_ways;
    RecentFilesSectionModel* m_model;
    QWidget* m_denied = nullptr;
    QLabel* m_deniedText = nullptr;
    DownloadsInProgressCard* m_downloads = nullptr;
    QToolButton* m_age = nullptr;
    QToolButton* m_kind = nullptr;
    QAbstractButton* m_clear = nullptr;
    QWidget* m_emptyCard = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_listCard = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_hint = nullptr;
    QList<UI::DraggableRow*> m_rows;
    QLabel* m_error = nullptr;
    QPointer<QDialog> m_renameDialog;
    QPointer<QMessageBox> m_trashConfirmation;
};

} // namespace Features::RecentFiles
