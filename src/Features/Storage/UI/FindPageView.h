#pragma once

#include "Features/Storage/Find/FindPageModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QStackedLayout;
class QToolButton;

namespace Core {
class WallpaperService;
}

namespace Platform {
class FileManager;
}

namespace Shell {
class FilePreview;
}

namespace UI {
class HUD;
class PageEmptyState;
}

namespace Features::Storage {

class CleanupStage;
class FindKeyMonitor;
class FoundFileListModel;
class FoundFileRowDelegate;
class KindChip;

// The Find page: a name search of the file index, its results narrowed by
// kind, sorted, walked with the keys, opened, previewed, revealed and staged.
// It owns its model; nothing here deletes a file.
class FindPageView : public QWidget {
    Q_OBJECT
public:
    struct Services {
        FindPageModel::Environment model; // its `open`, `reveal` and `quickLook` are set by the page
        UI::HUD* hud = nullptr;
        Shell::FilePreview* filePreview = nullptr;
        Platform::FileManager* fileManager = nullptr; // reveals
        // Sets a picture on every screen, off the GUI thread (the desktop's
        // tools may not answer), and tells the person when it fails.
        std::function<void(const QUrl& picture)> setWallpaper;
        std::function<void(const QString& text)> copy; // the clipboard
    };

    // `noIndex`: the search could not look at the index at all.
    enum class Content { idle, results, nothingFound, noIndex };

    FindPageView(Services services, CleanupStage& stage, std::optional<QString> initialQuery = std::nullopt,
                  QWidget* parent = nullptr);
    ~FindPageView() override;

    FindPageModel& model() { return *m_model; }
    Content content() const;
    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }
    QLabel* status() const { return m_status; }
    QLabel* header() const { return m_headerCount; }
    QLabel* capNote() const { return m_capNote; }
    QToolButton* clearButton() const { return m_clear; }
    QList<KindChip*> chips() const { return m_chips; }
    // Whether the scope and sort menus sit beside the chips or on a line below.
    bool menusBesideChips() const;
    FindKeyMonitor& keys() const { return *m_keys; }
    // The row's context menu, built afresh for that file.
    QMenu* contextMenu(const Core::FoundFile& file, QWidget* parent);

    // What the rows and keys do.
    void open(const QString& path);
    void reveal(const QString& path);
    void preview(const QString& path);
    void setAsWallpaper(const Core::FoundFile& file);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeSearchRow();
    QWidget* makeKeyHints();
    QWidget* makeFilterRow();
    QWidget* makeResults();
    QToolButton* makeScopeMenu();
    QToolButton* makeSortMenu();
    void refresh();
    bool filtersFitOneLine() const;
    void arrangeFilters();
    void followSelection();

    Services m_services;
    CleanupStage& m_stage;
    std::optional<QString> m_initialQuery;
    std::unique_ptr<FindPageModel> m_model;
    std::unique_ptr<FindKeyMonitor> m_keys;
    QWidget* m_searchRow = nullptr;
    QLineEdit* m_field = nullptr;
    QProgressBar* m_spinner = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_clear = nullptr;
    QList<KindChip*> m_chips;
    QWidget* m_chipStrip = nullptr;
    QWidget* m_menus = nullptr;
    QHBoxLayout* m_filterRow = nullptr;
    QHBoxLayout* m_menusBelow = nullptr;
    QToolButton* m_scopeMenu = nullptr;
    QToolButton* m_sortMenu = nullptr;
    QStackedLayout* m_content = nullptr;
    QWidget* m_idle = nullptr;
    QWidget* m_results = nullptr;
    QWidget* m_nothingAll = nullptr;
    QWidget* m_nothingKind = nullptr;
    UI::PageEmptyState* m_noIndex = nullptr;
    QLabel* m_headerCount = nullptr;
    QLabel* m_headerCut = nullptr;
    QLabel* m_capNote = nullptr;
    QListView* m_list = nullptr;
    FoundFileListModel* m_rows = nullptr;
    FoundFileRowDelegate* m_delegate = nullptr;
};

} // namespace Features::Storage
