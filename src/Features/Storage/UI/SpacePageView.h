#pragma once

#include "Features/Storage/Space/SpacePageModel.h"
#include "Features/Storage/UI/SpaceInspector.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace UI {
class PageEmptyState;
}

namespace Features::Storage {

class CleanupStage;
class SpaceLargestList;
class SpaceLegend;
class SpaceTreemap;

// The Space page: one folder at a time as a map or a list of its largest
// children, a breadcrumb back up, a menu of disks, the inspector on the
// right and the cleanup stage's bar along the bottom. Keeps nothing of its
// own: the shared model holds the folder, mode and selection.
class SpacePageView : public QWidget {
    Q_OBJECT
public:
    enum class Content { measuring, empty, largest, map };

    SpacePageView(SpacePageModel& model, CleanupStage& stage, SpaceInspector::Environment environment,
                   QWidget* parent = nullptr);

    // The toolbar's items, made once: the mode picker and the refresh button.
    QWidget* modePicker() const { return m_modePicker; }
    UI::RefreshToolbarButton* refreshButton() const { return m_refresh; }

    static Content content(bool isScanning, bool hasEntries, SpacePageModel::Mode mode);
    Content shownContent() const;
    QString measuringText() const;
    // The crumbs' titles, root first, and whether each takes clicks.
    QList<QToolButton*> crumbs() const { return m_crumbs; }
    QToolButton* diskMenu() const { return m_diskMenu; }
    QList<QToolButton*> modeButtons() const;
    SpaceTreemap* treemap() const { return m_treemap; }
    SpaceLargestList* largestList() const { return m_largest; }
    SpaceLegend* legend() const { return m_legend; }
    SpaceInspector* inspector() const { return m_inspector; }
    UI::PageEmptyState* emptyState() const { return m_empty; }

private:
    QWidget* makeHeader();
    QWidget* makeContent();
    void makeToolbar();
    void fillDiskMenu();
    void rebuildBreadcrumb();
    void refreshContent();
    void refreshSelection();

    SpacePageModel& m_model;
    CleanupStage& m_stage;
    SpaceInspector::Environment m_environment;
    QToolButton* m_diskMenu = nullptr;
    QHBoxLayout* m_breadcrumb = nullptr;
    QList<QToolButton*> m_crumbs;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_measuring = nullptr;
    UI::PageEmptyState* m_empty = nullptr;
    SpaceLargestList* m_largest = nullptr;
    SpaceTreemap* m_treemap = nullptr;
    SpaceLegend* m_legend = nullptr;
    SpaceInspector* m_inspector = nullptr;
    // Owned by the window's toolbar once the page is shown.
    QPointer<QWidget> m_modePicker;
    QButtonGroup* m_modeGroup = nullptr;
    QPointer<UI::RefreshToolbarButton> m_refresh;
};

} // namespace Features::Storage
