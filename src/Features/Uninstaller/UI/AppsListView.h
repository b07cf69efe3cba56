#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/AppsListModel.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QTreeWidget;
class QVBoxLayout;

namespace Core {
struct DiskActivityEvent;
}

namespace Features::Storage {
class CleanupStage;
}

namespace UI {
class DiskFigure;
}

namespace Features::Uninstaller {

class AppFootprintService;
class UninstallerService;

// The Apps tab: every app with what it takes inside and outside itself,
// searched and ordered, the chosen one's inspector, its caches put on the
// cleanup stage, and its removal through the review. The search and the
// order come from the window's toolbar; the subtitle is its window title.
class AppsListView : public QWidget {
public:
    struct Environment {
        UninstallerService& service;
        AppFootprintService& footprints;
        Storage::CleanupStage& stage;
        std::function<void(const Core::DiskActivityEvent&)> record;
        std::function<void(const QString& path)> reveal;
        // Whether a process of the app runs; read each time the inspector is drawn.
        std::function<bool(const InstalledApp&)> isRunning;
        // The review's confirmation; the standard question when empty.
        std::function<bool(const QString& title, QWidget* parent)> confirm = {};
        // The cleanup stage's bar below the list; none in tests that do not need it.
        std::function<QWidget*(QWidget* parent)> stageBar = {};
    };

    explicit AppsListView(Environment environment, QWidget* parent = nullptr);
    ~AppsListView() override;

    // The tab came on screen: list if nothing is listed, measure what is not.
    void start();
    void refreshAll();
    // Back to how the tab first shows: no search, by size, nothing chosen.
    void reset();

    void setSearch(const QString& search);
    void setOrder(AppsListModel::Order order);

    std::optional<InstalledApp> selectedApp() const;
    QList<InstalledApp> visibleApps() const;
    const std::optional<QString>& stagedNote() const { return m_stagedNote; }
    QTreeWidget* list() const { return m_list; }
    // Nothing while the page is too narrow for it.
    QWidget* inspector() const { return m_inspector; }
    QDialog* review() const { return m_review; }

    void choose(const QString& path);
    void stageCaches(const InstalledApp& app);
    void uninstall(const InstalledApp& app);
    void recordUninstall(const QList<AppLeftover>& trashed);
    bool showsBars() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBars(bool shown);
    void servicesChanged();
    void redraw();
    void rebuildList();
    void rebuildInspector();
    std::optional<AppFootprint> footprintOf(const InstalledApp& app) const;

    Environment m_environment;
    QList<InstalledApp> m_measuredApps;
    std::optional<QString> m_selection;
    std::optional<QString> m_stagedNote;
    QString m_search;
    AppsListModel::Order m_order = AppsListModel::Order::size;
    UI::DiskFigure* m_allFigure = nullptr;
    UI::DiskFigure* m_outsideFigure = nullptr;
    QTreeWidget* m_list = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_legend = nullptr;
    // Both go with the split's side column when the page is narrow.
    QPointer<QWidget> m_side;
    QPointer<QWidget> m_inspector;
    QDialog* m_review = nullptr;
};

} // namespace Features::Uninstaller
