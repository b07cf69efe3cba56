#pragma once

#include "Features/Storage/Cleanup/DiskCategoryKind.h"
#include "Features/Storage/Stage/StagedItem.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Platform {
class FileManager;
}

namespace UI {
class DiskInspector;
class PageSplit;
class RefreshToolbarButton;
}

namespace Features::Storage {

struct CleanupConfirmation;
struct DiskCandidate;
struct DiskCategory;
class CleanupStage;
class DiskCleanupModel;
class DiskOverviewSummary;
class DiskPutBackStrip;
class StorageService;

// The Cleanup page: what the scans found in two groups of categories to tick
// whole or item by item, what other pages staged, the space the volume will
// have once the Trash is emptied, and the move to the Trash after a
// confirmation. Holds only which groups are open and which lists show in
// full; the ticks belong to the model.
class CleanupPageView : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<bool(const CleanupConfirmation&, QWidget* parent)>;
    using Clock = std::function<QDateTime()>;

    static constexpr int minimumWithSide = 680;

    // "Show in the file manager" selects an item through `fileManager`.
    CleanupPageView(StorageService& service, DiskCleanupModel& model, CleanupStage& stage,
                     Platform::FileManager& fileManager, Confirm confirm = {}, Clock now = {}, QWidget* parent = nullptr);

    // The window's toolbar owns it once shown there, and may drop it before the page goes.
    UI::RefreshToolbarButton* toolbarItem() const;
    UI::PageSplit* split() const { return m_split; }
    // Nothing while the page is too narrow for it.
    UI::DiskInspector* sidePanel() const;
    QPushButton* moveButton() const { return m_move; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* stopButton() const { return m_stop; }

    // Everything the move button moves: the stage, then the ticked items not on it.
    QList<StagedItem> willMove() const;
    // What the move button does: asks, then moves.
    void confirmMove();

private:
    void rebuildColumn();
    void refreshScanState();
    void refreshSide();
    void refreshFooter();
    bool isScanning() const;

    QWidget* emptyCategories();
    QWidget* stagedSection();
    QWidget* stagedRow(const StagedItem& item);
    QWidget* groupSection(DiskCategoryGroup group);
    QWidget* categoryRow(const DiskCategory& category);
    QWidget* itemList(const DiskCategory& category);
    QWidget* itemRow(const DiskCandidate& candidate, const DiskCategory& category, bool mixed);
    QWidget* buildSide();
    void fillSide(UI::DiskInspector& side);
    QWidget* buildFooter();

    StorageService& m_service;
    DiskCleanupModel& m_model;
    CleanupStage& m_stage;
    Platform::FileManager& m_fileManager;
    Confirm m_confirm;
    Clock m_now;
    QString m_home;

    QSet<DiskCategoryKind> m_open;
    QSet<DiskCategoryKind> m_showingAll;

    QPointer<UI::RefreshToolbarButton> m_toolbar;
    UI::PageSplit* m_split = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    DiskOverviewSummary* m_overview = nullptr;
    DiskPutBackStrip* m_putBack = nullptr;
    QWidget* m_categories = nullptr;
    QPointer<UI::DiskInspector> m_side;
    QProgressBar* m_spinner = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_move = nullptr;
};

} // namespace Features::Storage
