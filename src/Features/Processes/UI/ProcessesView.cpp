#include "Features/Processes/UI/ProcessesView.h"

#include "Features/Processes/ProcessService.h"
#include "Features/Processes/ProcessTreeQuit.h"
#include "Features/Processes/UI/ProcessDetailPane.h"
#include "Features/Processes/UI/ProcessNameDelegate.h"
#include "Features/Processes/UI/ProcessTableModel.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <unistd.h>

namespace Features::Processes {

namespace {

QFrame* pageDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ProcessesView::ProcessesView(ProcessService& service, Platform::Backends& platform, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_table(new ProcessTableModel(this))
    , m_view(new QTableView)
    , m_error(new QLabel)
    , m_subtitle(new QLabel)
    , m_loading(new QLabel(QStringLiteral("Reading processes")))
    , m_scope(new QWidget(this))
    , m_tree(new QToolButton(this))
    , m_search(new QLineEdit(this))
{
    setMinimumSize(600, 440);
    m_detail = new ProcessDetailPane(service, platform.desktop().fileManager(), platform.clipboard().pasteboard(),
                                     {[this](const RunningProcess& p) { confirmForceQuit(p); },
                                      [this](const RunningProcess& p) { confirmQuitTree(p); }});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_error->setContentsMargins(12, 6, 12, 6);
    m_error->setStyleSheet(QStringLiteral("color: orange;"));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    m_subtitle->setContentsMargins(12, 4, 12, 4);
    m_subtitle->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_subtitle);
    layout->addWidget(pageDivider());

    m_view->setModel(m_table);
    m_view->setItemDelegateForColumn(int(ProcessColumn::name), new ProcessNameDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setAlternatingRowColors(true);
    m_view->horizontalHeader()->setSectionResizeMode(int(ProcessColumn::name), QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setSortIndicator(int(ProcessColumn::cpu), Qt::DescendingOrder);
    const int widths[] = {240, 70, 90, 90, 90, 90, 70, 60};
    for (int column = 1; column < ProcessColumns::count; ++column)
        m_view->setColumnWidth(column, widths[column]);
    m_view->viewport()->installEventFilter(this);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &ProcessesView::sortBy);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_table->rows().size())
            select(m_table->rows()[index.row()].process.id);
    });
    layout->addWidget(m_view, 1);
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_loading);
    layout->addWidget(pageDivider());
    layout->addWidget(m_detail);

    auto* scopes = new QHBoxLayout(m_scope);
    scopes->setContentsMargins(0, 0, 0, 0);
    scopes->setSpacing(0);
    auto* group = new QButtonGroup(m_scope);
    for (auto scope : {ProcessesPageModel::Scope::applications, ProcessesPageModel::Scope::mine,
                       ProcessesPageModel::Scope::all}) {
        auto* button = new QPushButton(ProcessesPageModel::scopeText(scope));
        button->setCheckable(true);
        button->setChecked(scope == m_model.scope);
        group->addButton(button);
        scopes->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, scope] { setScope(scope); });
    }
    m_tree->setText(QStringLiteral("Tree"));
    m_tree->setCheckable(true);
    m_tree->setToolTip(QStringLiteral("Show each process under the one that started it"));
    connect(m_tree, &QToolButton::toggled, this, &ProcessesView::setShowsTree);
    m_search->setPlaceholderText(QStringLiteral("Search processes"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &ProcessesView::setSearch);
    // Owned here until the window's toolbar takes them, so a page never shown frees them too.
    for (QWidget* item : toolbarItems())
        item->hide();

    connect(&m_service, &ProcessService::processesChanged, this, &ProcessesView::refresh);
    connect(&m_service, &ProcessService::lastErrorChanged, this, &ProcessesView::refresh);
    refresh();
}

Shell::MainPage ProcessesView::page(ProcessService& service, Platform::Backends& platform)
{
    auto* view = new ProcessesView(service, platform);
    for (QWidget* item : view->toolbarItems())
        item->show();
    return {view, view->toolbarItems()};
}

QList<QWidget*> ProcessesView::toolbarItems() const
{
    return {m_scope, m_tree, m_search};
}

void ProcessesView::setScope(ProcessesPageModel::Scope scope)
{
    m_model.scope = scope;
    refresh();
}

void ProcessesView::setSearch(const QString& text)
{
    m_model.search = text;
    refresh();
}

void ProcessesView::setShowsTree(bool shows)
{
    m_model.setShowsTree(shows, m_service.processes());
    if (m_tree->isChecked() != shows)
        m_tree->setChecked(shows);
    refresh();
}

void ProcessesView::select(qint32 pid)
{
    if (m_model.selection == pid)
        return;
    m_model.selection = pid;
    refresh();
}

void ProcessesView::sortBy(int column)
{
    const auto chosen = ProcessColumn(column);
    QList<ProcessesPageModel::SortKey>& order = m_model.sortOrder;
    if (!order.isEmpty() && order.first().column == chosen) {
        order.first().descending = !order.first().descending;
    } else {
        order.removeIf([chosen](const ProcessesPageModel::SortKey& key) { return key.column == chosen; });
        // Names read best from A; figures from the largest.
        order.prepend({chosen, chosen != ProcessColumn::name});
    }
    m_view->horizontalHeader()->setSortIndicator(column,
                                                 order.first().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    refresh();
}

bool ProcessesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(press->position().toPoint());
        if (index.isValid())
            pressed(index, press->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void ProcessesView::pressed(const QModelIndex& index, const QPoint& at)
{
    if (!m_model.showsTree() || index.column() != int(ProcessColumn::name) || index.row() >= m_table->rows().size())
        return;
    const ProcessTreeRow row = m_table->rows()[index.row()];
    if (!row.hasChildren)
        return;
    const auto [from, to] = ProcessNameDelegate::disclosureSpan(row.depth);
    const int x = at.x() - m_view->visualRect(index).left();
    if (x < from || x > to)
        return;
    // Alt-click opens or closes the whole branch below.
    m_model.toggleExpansion(row, QApplication::keyboardModifiers().testFlag(Qt::AltModifier), m_service.processes());
    refresh();
}

void ProcessesView::refresh()
{
    const QList<RunningProcess>& all = m_service.processes();
    const std::optional<QString>& error = m_service.lastError();
    m_error->setVisible(error.has_value());
    m_error->setText(QStringLiteral("⚠ ") + error.value_or(QString()));
    m_subtitle->setText(ProcessesPageModel::subtitle(m_model.filtered(all).size(), all.size()));
    m_loading->setVisible(all.isEmpty() && !error);

    m_table->setRows(m_model.rows(all), m_model.showsTree());
    const bool network = m_service.showsNetwork();
    m_view->setColumnHidden(int(ProcessColumn::down), !network);
    m_view->setColumnHidden(int(ProcessColumn::up), !network);
    const int row = m_model.selection ? m_table->rowOf(*m_model.selection) : -1;
    const QSignalBlocker quiet(m_view->selectionModel());
    if (row >= 0)
        m_view->selectionModel()->setCurrentIndex(m_table->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_view->selectionModel()->clearSelection();
    m_detail->show(m_model.selected(all));
}

void ProcessesView::confirmForceQuit(const RunningProcess& process)
{
    const QString title = ProcessesPageModel::forceQuitTitle(process.name);
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, this);
    alert->setInformativeText(ProcessesPageModel::forceQuitMessage());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* forceQuit = alert->addButton(QStringLiteral("Force Quit"), QMessageBox::DestructiveRole);
    alert->addButton(QMessageBox::Cancel);
    connect(alert, &QMessageBox::buttonClicked, this, [this, forceQuit, process](QAbstractButton* clicked) {
        if (clicked == forceQuit)
            m_service.perform(ProcessService::Action::forceQuit, process);
    });
    alert->open();
}

void ProcessesView::confirmQuitTree(const RunningProcess& process)
{
    const QList<RunningProcess> plan = ProcessTreeQuit::plan(process, m_service.processes(), qint32(::getpid()));
    const QString title = ProcessesPageModel::treeQuitTitle(process.name);
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, this);
    alert->setInformativeText(ProcessesPageModel::treeQuitMessage(plan, process.name));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* quit = alert->addButton(ProcessesPageModel::treeQuitButton(plan), QMessageBox::DestructiveRole);
    alert->addButton(QMessageBox::Cancel);
    // The service plans again over its list at the moment of the quit.
    connect(alert, &QMessageBox::buttonClicked, this, [this, quit, process](QAbstractButton* clicked) {
        if (clicked == quit)
            m_service.quitTree(process);
    });
    alert->open();
}

} // namespace Features::Processes
