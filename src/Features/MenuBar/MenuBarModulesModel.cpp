#include "Features/MenuBar/MenuBarModulesModel.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarModulesChoice.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Platform/Settings/UserDefaults.h"

namespace Features::MenuBar {

namespace {

const QString showsGraphsKey = QStringLiteral("menuBar.showsGraphs");

} // namespace

MenuBarModulesModel::MenuBarModulesModel(Core::Defaults& defaults, MenuBarService& service,
                                         std::function<void()> reconcile, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_service(service)
    , m_reconcile(std::move(reconcile))
    , m_order(defaults.menuBarOrder())
    , m_modules(MenuBarModulesChoice::sortedBy(defaults.menuBarModules(), m_order))
    , m_options(defaults.menuBarOptions())
    , m_showsGraphs(defaults.store().boolean(showsGraphsKey))
{
}

double MenuBarModulesModel::estimatedWidth() const
{
    return MenuBarModulesChoice::estimatedWidth(m_modules, m_options, m_showsGraphs);
}

void MenuBarModulesModel::moveModule(Core::MenuBarModule module, int by)
{
    setOrder(MenuBarModulesChoice::moved(m_order, module, by));
}

void MenuBarModulesModel::moveModules(const QList<int>& offsets, int destination)
{
    setOrder(MenuBarModulesChoice::movedRows(m_order, offsets, destination));
}

void MenuBarModulesModel::toggleModule(Core::MenuBarModule module, bool on)
{
    setModules(MenuBarModulesChoice::toggled(m_modules, m_order, module, on));
}

void MenuBarModulesModel::setOrder(const QList<Core::MenuBarModule>& order)
{
    if (order == m_order)
        return;
    m_order = order;
    m_defaults.setMenuBarOrder(order);
    const QList<Core::MenuBarModule> sorted = MenuBarModulesChoice::sortedBy(m_modules, m_order);
    if (sorted != m_modules)
        setModules(sorted);
    emit changed();
}

void MenuBarModulesModel::setModules(const QList<Core::MenuBarModule>& modules)
{
    m_modules = modules;
    m_defaults.setMenuBarModules(modules);
    m_service.setModules(modules);
    m_service.start(1);
    if (m_reconcile)
        m_reconcile();
    m_service.refresh();
    emit changed();
}

void MenuBarModulesModel::setOptions(const Core::MenuBarOptions& options)
{
    if (options == m_options)
        return;
    m_options = options;
    m_defaults.setMenuBarOptions(options);
    m_service.setOptions(options);
    m_service.refresh();
    emit changed();
}

void MenuBarModulesModel::setShowsGraphs(bool showsGraphs)
{
    m_showsGraphs = showsGraphs;
    m_defaults.store().setObject(showsGraphsKey, showsGraphs);
    m_service.refresh();
    emit changed();
}

} // namespace Features::MenuBar
