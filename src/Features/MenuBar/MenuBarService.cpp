#include "Features/MenuBar/MenuBarService.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarSnapshot.h"

#include <QLocale>

namespace Features::MenuBar {

namespace {

QList<Core::MenuBarModule> withoutRepeats(const QList<Core::MenuBarModule>& modules)
{
    QList<Core::MenuBarModule> result;
    for (Core::MenuBarModule module : modules) {
        if (!result.contains(module))
            result.append(module);
    }
    return result;
}

} // namespace

MenuBarService::MenuBarService(Core::SharedTick& tick, QList<Core::MenuBarModule> modules, Core::MenuBarOptions options,
                               std::function<TemperatureUnit()> temperatureUnit, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_modules(withoutRepeats(modules))
    , m_options(std::move(options))
    , m_temperatureUnit(std::move(temperatureUnit))
{
}

MenuBarService::~MenuBarService() = default;

TemperatureUnit MenuBarService::localeTemperatureUnit()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? TemperatureUnit::fahrenheit
                                                                      : TemperatureUnit::celsius;
}

void MenuBarService::addSnapshotSource(SnapshotSource source)
{
    m_sources.append(std::move(source));
}

void MenuBarService::start(double intervalSeconds)
{
    m_beat.reset();
    refresh();
    if (m_modules.isEmpty())
        return;
    // On the shared beat, so the readouts wake the app with the samples they show.
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(intervalSeconds), [this] { refresh(); });
}

void MenuBarService::stop()
{
    m_beat.reset();
}

bool MenuBarService::isRunning() const
{
    return m_beat != nullptr;
}

MenuBarSnapshot MenuBarService::snapshot() const
{
    MenuBarSnapshot snapshot;
    for (const SnapshotSource& source : m_sources)
        source(snapshot);
    return snapshot;
}

void MenuBarService::refresh()
{
    MenuBarSnapshot taken = snapshot();
    const TemperatureUnit unit = m_temperatureUnit();
    if (m_builtFrom && *m_builtFrom == taken && m_builtUnit == unit)
        return;
    MenuBarReadout built = MenuBarReadout::build(taken, m_modules, m_options, unit);
    m_builtFrom = std::make_unique<MenuBarSnapshot>(std::move(taken));
    m_builtUnit = unit;
    if (built == m_readout)
        return;
    m_readout = std::move(built);
    emit readoutChanged();
}

void MenuBarService::setModules(const QList<Core::MenuBarModule>& modules)
{
    const QList<Core::MenuBarModule> chosen = withoutRepeats(modules);
    if (chosen == m_modules)
        return;
    m_modules = chosen;
    m_builtFrom.reset();
    emit modulesChanged();
}

void MenuBarService::setOptions(const Core::MenuBarOptions& options)
{
    m_options = options;
    m_builtFrom.reset();
}

} // namespace Features::MenuBar
