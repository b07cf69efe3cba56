#include "Features/Uninstaller/UI/AppsListView.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Storage/DiskActivityEvent.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "UI/Kit/PageSplit.h"
#include "Features/Uninstaller/AppCleanupItems.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/AppSplitBar.h"
#include "Features/Uninstaller/UI/AppSplitBarDelegate.h"
#include "Features/Uninstaller/UI/AppIcons.h"
#include "Features/Uninstaller/UI/AppInspector.h"
#include "Features/Uninstaller/UI/UninstallReviewView.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/TextStyle.h"

#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QUuid>

namespace Features::Uninstaller {

namespace {

using UI::TextStyle;

constexpr int appsSplitMinimum = 640;
constexpr int pathRole = Qt::UserRole;
constexpr int barColumn = 1;
constexpr int sizeColumn = 2;
// Narrower than this, the list leaves out the split bars and the legend.
constexpr int appsBarsMinimum = 480;

QWidget* appsLegendEntry(const QString& title, const QColor& colour, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(new UI::ColourDot(colour, 8, entry));
    row->addWidget(TextStyle::label(title, 11, entry, TextStyle::Tone::secondary));
    return entry;
}

QWidget* appsSummaryFigure(const QString& title, UI::DiskFigure*& figure, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(TextStyle::label(title, 11, column, TextStyle::Tone::secondary));
    figure = new UI::DiskFigure(QStringLiteral("-"), {}, 22, column);
    layout->addWidget(figure);
    return column;
}

} // namespace

AppsListView::AppsListView(Environment environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(std::move(environment))
{
    setMinimumSize(520, 380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* main = new QWidget(this);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(10);
    auto* summary = new QHBoxLayout;
    summary->setSpacing(18);
    summary->addWidget(appsSummaryFigure(QStringLiteral("All apps"), m_allFigure, main));
    summary->addWidget(appsSummaryFigure(QStringLiteral("Outside the apps"), m_outsideFigure, main));
    summary->addStretch();
    m_legend = new QWidget(main);
    auto* legend = new QHBoxLayout(m_legend);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(12);
    legend->addWidget(appsLegendEntry(QStringLiteral("App"), AppInspector::bundleColour(), m_legend));
    legend->addWidget(appsLegendEntry(QStringLiteral("Outside the app"), AppSplitBarDelegate::outsideColour(), m_legend));
    summary->addWidget(m_legend);
    mainColumn->addLayout(summary);

    m_list = new QTreeWidget(main);
    m_list->setColumnCount(3);
    m_list->setItemDelegateForColumn(barColumn, new AppSplitBarDelegate(m_list));
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(QSize(28, 28));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(barColumn, QHeaderView::Fixed);
    m_list->header()->resizeSection(barColumn, AppSplitBarDelegate::barWidth + 8);
    m_list->header()->setSectionResizeMode(sizeColumn, QHeaderView::Fixed);
    m_list->header()->resizeSection(sizeColumn, 72);
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    mainColumn->addWidget(m_list, 1);
    m_emptyState = new UI::PageEmptyState(QStringLiteral("square.stack.3d.up"), QStringLiteral("Finding apps"),
        QStringLiteral("Lists the apps of this desktop and the AppImages in ~/Applications. "
                       "Apps that belong to the system cannot be removed and are not listed."),
        std::nullopt, main);
    mainColumn->addWidget(m_emptyState, 1);

    // The split drops its side column when narrow and asks for a new one when wide again.
    auto* split = new UI::PageSplit(appsSplitMinimum, 14, main, [this] {
        auto* side = new QWidget;
        auto* column = new QVBoxLayout(side);
        column->setContentsMargins(0, 0, 0, 0);
        m_side = side;
        m_inspector = nullptr;
        rebuildInspector();
        return side;
    }, this);
    auto* padded = new QWidget(this);
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(16, 16, 16, 16);
    paddedLayout->addWidget(split);
    column->addWidget(padded, 1);
    if (m_environment.stageBar)
        column->addWidget(m_environment.stageBar(this));

    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item->data(0, pathRole).toString()); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = m_list->itemAt(at);
        if (!item)
            return;
        const QString path = item->data(0, pathRole).toString();
        const QList<InstalledApp> apps = visibleApps();
        const auto app = std::find_if(apps.cbegin(), apps.cend(), [&path](const InstalledApp& each) { return each.path == path; });
        if (app == apps.cend())
            return;
        const InstalledApp chosen = *app;
        QMenu menu;
        menu.addAction(QStringLiteral("Reveal in the file manager"), this, [this, chosen] { m_environment.reveal(chosen.path); });
        const auto footprint = footprintOf(chosen);
        QAction* caches = menu.addAction(AppsListModel::cachesEntryTitle(footprint), this, [this, chosen] { stageCaches(chosen); });
        caches->setEnabled(footprint && footprint->cacheBytes() > 0);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Uninstall\u2026"), this, [this, chosen] { uninstall(chosen); });
        menu.exec(m_list->viewport()->mapToGlobal(at));
    });
    connect(&m_environment.service, &UninstallerService::changed, this, &AppsListView::servicesChanged);
    connect(&m_environment.footprints, &AppFootprintService::changed, this, &AppsListView::redraw);
    connect(&m_environment.stage, &Storage::CleanupStage::historyChanged, this,
        [this] { m_environment.footprints.remeasureStale(m_environment.service.apps()); });
    redraw();
}

AppsListView::~AppsListView() = default;

void AppsListView::start()
{
    if (m_environment.service.apps().isEmpty())
        m_environment.service.loadApps();
    m_measuredApps = m_environment.service.apps();
    m_environment.footprints.measure(m_measuredApps, false);
    redraw();
}

void AppsListView::refreshAll()
{
    m_environment.service.loadApps();
    m_environment.footprints.measure(m_environment.service.apps(), true);
}

void AppsListView::servicesChanged()
{
    // A new list is measured where it has no footprint yet.
    if (m_environment.service.apps() != m_measuredApps) {
        m_measuredApps = m_environment.service.apps();
        m_environment.footprints.measure(m_measuredApps, false);
    }
    redraw();
}

void AppsListView::reset()
{
    m_search.clear();
    m_order = AppsListModel::Order::size;
    m_selection.reset();
    m_stagedNote.reset();
    redraw();
}

void AppsListView::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    redraw();
}

void AppsListView::setOrder(AppsListModel::Order order)
{
    if (order == m_order)
        return;
    m_order = order;
    redraw();
}

QList<InstalledApp> AppsListView::visibleApps() const
{
    return AppsListModel::visibleApps(m_environment.service.apps(), m_environment.footprints.footprints(), m_search, m_order);
}

std::optional<AppFootprint> AppsListView::footprintOf(const InstalledApp& app) const
{
    const auto found = m_environment.footprints.footprints().constFind(app.path);
    if (found == m_environment.footprints.footprints().cend())
        return std::nullopt;
    return *found;
}

std::optional<InstalledApp> AppsListView::selectedApp() const
{
    // Before a choice the first visible row stands for it; a chosen app
    // stays chosen while the search hides it, and not once it has gone.
    std::optional<QString> key = m_selection;
    if (!key) {
        const QList<InstalledApp> visible = visibleApps();
        if (visible.isEmpty())
            return std::nullopt;
        key = visible.first().path;
    }
    for (const InstalledApp& app : m_environment.service.apps()) {
        if (app.path == *key)
            return app;
    }
    return std::nullopt;
}

void AppsListView::choose(const QString& path)
{
    m_selection = path;
    m_stagedNote.reset();
    redraw();
}

void AppsListView::stageCaches(const InstalledApp& app)
{
    const auto footprint = footprintOf(app);
    if (!footprint)
        return;
    int added = 0;
    for (const Storage::StagedItem& item : AppCleanupItems::cacheItems(*footprint))
        added += m_environment.stage.stage(item) ? 1 : 0;
    m_stagedNote = AppsListModel::stagingMessage(added);
    rebuildInspector();
}

void AppsListView::uninstall(const InstalledApp& app)
{
    m_environment.service.select(app, false);
    if (m_review)
        m_review->deleteLater();
    m_review = new QDialog(this);
    m_review->setWindowTitle(app.name);
    auto* layout = new QVBoxLayout(m_review);
    layout->setContentsMargins(0, 0, 0, 0);
    UninstallReviewView::Hooks hooks{
        [this](const QList<AppLeftover>& trashed) { recordUninstall(trashed); },
        [review = m_review] { review->close(); },
        m_environment.confirm,
        m_environment.reveal,
    };
    layout->addWidget(new UninstallReviewView(m_environment.service, std::move(hooks), m_review));
    m_review->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_review, &QObject::destroyed, this, [this, review = m_review] {
        if (m_review == review)
            m_review = nullptr;
    });
    m_review->open();
}

void AppsListView::recordUninstall(const QList<AppLeftover>& trashed)
{
    if (m_environment.record)
        m_environment.record(AppCleanupItems::uninstallEvent(trashed, QDateTime::currentDateTime(), QUuid::createUuid()));
    const auto& selected = m_environment.service.selectedApp();
    const bool bundleWent = std::any_of(trashed.cbegin(), trashed.cend(),
        [](const AppLeftover& item) { return item.kind == AppLeftover::Kind::application; });
    // When the app itself went, the new list drops its footprint.
    if (selected && !bundleWent)
        m_environment.footprints.remeasure(*selected);
}

void AppsListView::redraw()
{
    const AppFootprintService::Progress progress = m_environment.footprints.progress();
    setWindowTitle(AppsListModel::subtitle(
        m_environment.service.apps().size(), m_environment.footprints.isMeasuring(), progress.done, progress.total));
    const auto summary = AppsListModel::summary(m_environment.footprints.footprints());
    m_allFigure->setParts(summary ? UI::DiskFigure::bytes(summary->allBytes) : UI::DiskFigure::Parts{QStringLiteral("-"), {}});
    m_outsideFigure->setParts(summary ? UI::DiskFigure::bytes(summary->outsideBytes) : UI::DiskFigure::Parts{QStringLiteral("-"), {}});
    rebuildList();
    rebuildInspector();
}

void AppsListView::rebuildList()
{
    const bool none = m_environment.service.apps().isEmpty();
    m_list->setVisible(!none);
    m_emptyState->setVisible(none);
    if (none) {
        delete m_emptyState;
        m_emptyState = new UI::PageEmptyState(QStringLiteral("square.stack.3d.up"),
            m_environment.service.isScanning() ? QStringLiteral("Finding apps") : QStringLiteral("No apps found"),
            QStringLiteral("Lists the apps of this desktop and the AppImages in ~/Applications. "
                           "Apps that belong to the system cannot be removed and are not listed."),
            std::nullopt, m_list->parentWidget());
        static_cast<QVBoxLayout*>(m_list->parentWidget()->layout())->addWidget(m_emptyState, 1);
        return;
    }
    const std::optional<InstalledApp> selected = selectedApp();
    const qint64 largest = AppSplitBar::largest(m_environment.footprints.footprints());
    m_list->clear();
    for (const InstalledApp& app : visibleApps()) {
        const auto footprint = footprintOf(app);
        auto* item = new QTreeWidgetItem(m_list);
        const QString version = footprint && footprint->version ? QStringLiteral("Version ") + *footprint->version : QStringLiteral(" ");
        item->setText(0, app.name + QLatin1Char('\n') + version);
        item->setIcon(0, AppIcons::icon(app));
        item->setData(0, pathRole, app.path);
        const AppSplitBar bar = AppSplitBar::of(footprint, largest, AppSplitBarDelegate::barWidth);
        item->setData(barColumn, AppSplitBarDelegate::bundleWidthRole, bar.bundleWidth);
        item->setData(barColumn, AppSplitBarDelegate::outsideWidthRole, bar.outsideWidth);
        item->setText(sizeColumn, footprint ? Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, AppsListModel::total(*footprint))))
                                   : QStringLiteral("-"));
        item->setTextAlignment(sizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        if (selected && selected->path == app.path)
            item->setSelected(true);
    }
}

void AppsListView::rebuildInspector()
{
    const std::optional<InstalledApp> app = selectedApp();
    AppInspector::State state;
    state.app = app;
    if (app) {
        state.footprint = footprintOf(*app);
        state.isRunning = m_environment.isRunning && m_environment.isRunning(*app);
    }
    state.stagedNote = m_stagedNote;
    AppInspector::Actions actions{
        [this, app] {
            if (app)
                m_environment.reveal(app->path);
        },
        [this, app] {
            if (app)
                stageCaches(*app);
        },
        [this, app] {
            if (app)
                uninstall(*app);
        },
    };
    if (!m_side)
        return;
    if (m_inspector) {
        // Out of sight at once: it goes only when control is back in the loop.
        m_side->layout()->removeWidget(m_inspector);
        m_inspector->hide();
        m_inspector->deleteLater();
    }
    m_inspector = new AppInspector(state, actions, m_side);
    m_side->layout()->addWidget(m_inspector);
    m_inspector->show();
}

} // namespace Features::Uninstaller

namespace Features::Uninstaller {

bool AppsListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::Resize)
        showBars(static_cast<QResizeEvent*>(event)->size().width() >= appsBarsMinimum);
    return QWidget::eventFilter(watched, event);
}

void AppsListView::showBars(bool shown)
{
    m_list->setColumnHidden(barColumn, !shown);
    m_legend->setVisible(shown);
}

bool AppsListView::showsBars() const
{
    return !m_list->isColumnHidden(barColumn);
}

} // namespace Features::Uninstaller
