#include "Features/Uninstaller/UI/ApplicationsQuarnView.h"

#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "UI/Kit/QuarnEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace Features::Uninstaller {

ApplicationsQuarnView::ApplicationsQuarnView(AppsListView::Environment environment, std::function<void()> openAutostartFolder,
    QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_apps = new AppsListView(std::move(environment), m_stack);
    m_stack->addWidget(m_apps);
    // Checking apps for updates lands with its own service.
    m_stack->addWidget(new UI::QuarnEmptyState(QStringLiteral("arrow.down.circle"), QStringLiteral("No updates found"), {},
        std::nullopt, m_stack));
    column->addWidget(m_stack);

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("View"));
    m_tabs->addTab(title(Tab::apps));
    m_tabs->addTab(title(Tab::updates));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        if (index == 0)
            start();
    });
    m_autostart = new QPushButton(UI::Symbols::icon(QStringLiteral("person.crop.circle.badge.clock")), QStringLiteral("Login Items"), this);
    m_autostart->setToolTip(QStringLiteral("Open the autostart folder in the file manager"));
    connect(m_autostart, &QPushButton::clicked, this, [open = std::move(openAutostartFolder)] {
        if (open)
            open();
    });
    m_refresh = new UI::RefreshToolbarButton(QStringLiteral("Refresh"), [this] { m_apps->refreshAll(); }, this);
    connect(&m_environment.service, &UninstallerService::changed, this, &ApplicationsQuarnView::updateLoading);
    connect(&m_environment.footprints, &AppFootprintService::changed, this, &ApplicationsQuarnView::updateLoading);
}

QString ApplicationsQuarnView::title(Tab tab)
{
    return tab == Tab::apps ? QStringLiteral("Apps") : QStringLiteral("Updates");
}

void ApplicationsQuarnView::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(tab == Tab::apps ? 0 : 1);
}

ApplicationsQuarnView::Tab ApplicationsQuarnView::tab() const
{
    return m_tabs->currentIndex() == 1 ? Tab::updates : Tab::apps;
}

void ApplicationsQuarnView::start()
{
    if (tab() == Tab::apps)
        m_apps->start();
}

QList<QWidget*> ApplicationsQuarnView::toolbarItems() const
{
    return {m_tabs, m_autostart, m_refresh};
}

void ApplicationsQuarnView::updateLoading()
{
    m_refresh->setLoading(m_environment.service.isScanning() || m_environment.footprints.isMeasuring());
}

} // namespace Features::Uninstaller
