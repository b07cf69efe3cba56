#include "Features/Uninstaller/UI/ApplicationsPageView.h"

#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/AppUpdatesTab.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace Features::Uninstaller {

namespace {

constexpr int appsIndex = 0;
constexpr int updatesIndex = 1;

} // namespace

ApplicationsPageView::ApplicationsPageView(AppsListView::Environment environment, std::function<void()> openAutostartFolder,
    AppUpdatesTab& updates, Shell::MainWindowNavigation& navigation, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_updates(updates)
    , m_navigation(navigation)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_apps = new AppsListView(std::move(environment), m_stack);
    m_stack->addWidget(m_apps);
    column->addWidget(m_stack);
    showUpdatesView();

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("View"));
    m_tabs->addTab(title(Tab::apps));
    m_tabs->addTab(title(Tab::updates));
    m_appsTools = makeAppsTools(std::move(openAutostartFolder));

    connect(m_tabs, &QTabBar::currentChanged, this,
        [this](int index) { m_navigation.setApplicationsTab(index == updatesIndex ? Tab::updates : Tab::apps); });
    connect(&m_navigation, &Shell::MainWindowNavigation::applicationsTabChanged, this, &ApplicationsPageView::showTab);
    connect(&m_updates, &AppUpdatesTab::changed, this, [this] {
        if (m_tabs)
            m_tabs->setTabText(updatesIndex, title(Tab::updates));
        if (m_updates.view() && !m_showsCheckerView)
            showUpdatesView();
    });
    connect(m_apps, &QWidget::windowTitleChanged, this, &ApplicationsPageView::showSubtitle);
    connect(&m_environment.service, &UninstallerService::changed, this, &ApplicationsPageView::updateLoading);
    connect(&m_environment.footprints, &AppFootprintService::changed, this, &ApplicationsPageView::updateLoading);

    // The navigation says which tab the page opens on.
    m_tab = m_navigation.applicationsTab();
    m_tabs->setCurrentIndex(m_tab == Tab::updates ? updatesIndex : appsIndex);
    m_stack->setCurrentIndex(m_tabs->currentIndex());
    m_appsTools->setVisible(m_tab == Tab::apps);
    showSubtitle();
}

QWidget* ApplicationsPageView::makeAppsTools(std::function<void()> openAutostartFolder)
{
    auto* tools = new QWidget(this);
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(tools);
    m_search->setPlaceholderText(QStringLiteral("Search apps"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(180);
    m_search->setMaximumWidth(260);
    row->addWidget(m_search);
    m_order = new QComboBox(tools);
    m_order->addItem(QStringLiteral("Size"));
    m_order->addItem(QStringLiteral("Name"));
    m_order->setToolTip(QStringLiteral("Sort the list"));
    m_order->setAccessibleName(QStringLiteral("Sort by"));
    row->addWidget(m_order);
    auto* autostart = new QPushButton(UI::Symbols::icon(QStringLiteral("person.crop.circle.badge.clock")), QStringLiteral("Autostart Folder"), tools);
    autostart->setToolTip(QStringLiteral("Open the autostart folder in the file manager"));
    connect(autostart, &QPushButton::clicked, this, [open = std::move(openAutostartFolder)] {
        if (open)
            open();
    });
    row->addWidget(autostart);
    m_refresh = new UI::RefreshToolbarButton(QStringLiteral("Refresh"), [this] { m_apps->refreshAll(); }, tools);
    row->addWidget(m_refresh);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { m_apps->setSearch(text); });
    connect(m_order, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_apps->setOrder(index == 1 ? AppsListModel::Order::name : AppsListModel::Order::size); });
    return tools;
}

QString ApplicationsPageView::title(Tab tab) const
{
    return tab == Tab::apps ? QStringLiteral("Apps") : m_updates.title();
}

QWidget* ApplicationsPageView::updatesView() const
{
    return m_stack->widget(updatesIndex);
}

void ApplicationsPageView::showUpdatesView()
{
    // The checker's view once its feature is there; an empty state before.
    QWidget* view = m_updates.view() ? m_updates.view()(m_stack) : nullptr;
    m_showsCheckerView = view != nullptr;
    if (!view)
        view = new UI::PageEmptyState(QStringLiteral("arrow.down.circle"), QStringLiteral("No updates found"), {}, std::nullopt, m_stack);
    if (QWidget* old = m_stack->widget(updatesIndex)) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    m_stack->insertWidget(updatesIndex, view);
    m_stack->setCurrentIndex(m_tab == Tab::updates ? updatesIndex : appsIndex);
    connect(view, &QWidget::windowTitleChanged, this, &ApplicationsPageView::showSubtitle);
    showSubtitle();
}

void ApplicationsPageView::showTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    if (m_tabs)
        m_tabs->setCurrentIndex(tab == Tab::updates ? updatesIndex : appsIndex);
    m_stack->setCurrentIndex(tab == Tab::updates ? updatesIndex : appsIndex);
    if (m_appsTools)
        m_appsTools->setVisible(tab == Tab::apps);
    if (tab == Tab::apps) {
        // The Apps tab comes back as it first showed.
        if (m_search)
            m_search->clear();
        if (m_order)
            m_order->setCurrentIndex(0);
        m_apps->reset();
        start();
    }
    showSubtitle();
}

void ApplicationsPageView::start()
{
    if (m_tab == Tab::apps)
        m_apps->start();
}

QList<QWidget*> ApplicationsPageView::toolbarItems() const
{
    return {m_tabs, m_appsTools};
}

void ApplicationsPageView::showSubtitle()
{
    setWindowTitle(m_stack->currentWidget() ? m_stack->currentWidget()->windowTitle() : QString());
}

void ApplicationsPageView::updateLoading()
{
    if (m_refresh)
        m_refresh->setLoading(m_environment.service.isScanning() || m_environment.footprints.isMeasuring());
}

} // namespace Features::Uninstaller
