#include "Features/MenuBar/MenuBarModulesModel.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarModulesChoice.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSettings.h"
#include "Core/Settings/SettingsRules.h"

namespace Features::MenuBar {

MenuBarModulesModel::MenuBarModulesModel(Core::Defaults& defaults, MenuBarService& service,
                                         std::function<void()> reconcile, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_service(service)
    , m_reconcile(std::move(reconcile))
    , m_order(MenuBarModulesChoice::initialOrder(defaults.rules().read(MenuBarSettings::modules),
                                                 defaults.rules().read(MenuBarSettings::order)))
    , m_modules(defaults.rules().read(MenuBarSettings::modules))
    , m_options(MenuBarSettings::options(defaults.rules()))
    , m_showsGraphs(defaults.rules().read(MenuBarSettings::showsGraphs))
{
}

double MenuBarModulesModel::estimatedWidth() const
{
    return MenuBarModulesChoice::estimatedWidth(m_modules, m_options, m_showsGraphs);
}

// Another window may have changed the readouts since this one read them:
// an edit starts from what is stored now, so that change is kept.
void MenuBarModulesModel::takeStored()
{
    const QList<Core::MenuBarModule> modules = m_defaults.rules().read(MenuBarSettings::modules);
    const QList<Core::MenuBarModule> order =
        MenuBarModulesChoice::initialOrder(modules, m_defaults.rules().read(MenuBarSettings::order));
    if (modules == m_modules && order == m_order)
        return;
    m_modules = modules;
    m_order = order;
    emit changed();
}

void MenuBarModulesModel::moveModule(Core::MenuBarModule module, int by)
{
    takeStored();
    setOrder(MenuBarModulesChoice::moved(m_order, module, by));
}

// The rows are those shown: the modules they hold are moved, before the
// module shown at the destination, in the order as stored now.
void MenuBarModulesModel::moveModules(const QList<int>& offsets, int destination)
{
    QList<Core::MenuBarModule> moving;
    for (int offset : offsets) {
        if (offset >= 0 && offset < m_order.size())
            moving.append(m_order.at(offset));
    }
    // Empty: the end.
    const QList<Core::MenuBarModule> before = m_order.mid(destination, destination >= 0 ? 1 : 0);
    takeStored();
    QList<int> storedOffsets;
    for (Core::MenuBarModule module : moving)
        storedOffsets.append(int(m_order.indexOf(module)));
    const int storedDestination = before.isEmpty() ? int(m_order.size()) : int(m_order.indexOf(before.first()));
    setOrder(MenuBarModulesChoice::movedRows(m_order, storedOffsets, storedDestination));
}

void MenuBarModulesModel::toggleModule(Core::MenuBarModule module, bool on)
{
    takeStored();
    setModules(MenuBarModulesChoice::toggled(m_modules, m_order, module, on));
}

void MenuBarModulesModel::setOrder(const QList<Core::MenuBarModule>& order)
{
    if (order == m_order)
        return;
    m_order = order;
    m_defaults.rules().write(MenuBarSettings::order, order);
    const QList<Core::MenuBarModule> sorted = MenuBarModulesChoice::sortedBy(m_modules, m_order);
    if (sorted != m_modules)
        setModules(sorted);
    emit changed();
}

void MenuBarModulesModel::setModules(const QList<Core::MenuBarModule>& modules)
{
    m_modules = modules;
    m_defaults.rules().write(MenuBarSettings::modules, modules);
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
    MenuBarSettings::setOptions(m_defaults.rules(), options);
    m_service.setOptions(options);
    m_service.refresh();
    emit changed();
}

void MenuBarModulesModel::setShowsGraphs(bool showsGraphs)
{
    m_showsGraphs = showsGraphs;
    m_defaults.rules().write(MenuBarSettings::showsGraphs, showsGraphs);
    m_service.refresh();
    emit changed();
}

} // namespace Features::MenuBar
