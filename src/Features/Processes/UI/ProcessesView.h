#pragma once

#include "Features/Processes/Page/ProcessesPageModel.h"
#include "Shell/MainWindow/MainPage.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace Platform {
class Backends;
}

namespace Features::Processes {

class ProcessDetailPane;
class ProcessService;
class ProcessTableModel;

// The Processes page: every sampled process narrowed by scope and search,
// sorted by any column, flat or as a tree, the selected one's detail below,
// and the confirmations before a force quit or a quit with children. It
// starts and stops no sampling of its own.
class ProcessesView : public QWidget {
    Q_OBJECT
public:
    ProcessesView(ProcessService& service, Platform::Backends& platform, QWidget* parent = nullptr);

    // The page with its toolbar: scope, tree and search.
    static Shell::MainPage page(ProcessService& service, Platform::Backends& platform);
    QList<QWidget*> toolbarItems() const;

    const ProcessesPageModel& model() const { return m_model; }
    void setScope(ProcessesPageModel::Scope scope);
    void setSearch(const QString& text);
    void setShowsTree(bool shows);
    void select(qint32 pid);
    void confirmForceQuit(const RunningProcess& process);
    void confirmQuitTree(const RunningProcess& process);

private:
    void refresh();
    void sortBy(int column);
    void pressed(const QModelIndex& index, const QPoint& at);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ProcessService& m_service;
    ProcessesPageModel m_model;
    ProcessTableModel* m_table;
    QTableView* m_view;
    QLabel* m_error;
    QLabel* m_subtitle;
    QLabel* m_loading;
    ProcessDetailPane* m_detail;
    QWidget* m_scope;
    QToolButton* m_tree;
    QLineEdit* m_search;
};

} // namespace Features::Processes
