#pragma once

#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/MenuBar/MenuBarReadout.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Core {
class Defaults;
enum class MenuBarModule;
} // namespace Core

namespace Features::MenuBar {

struct MenuBarSnapshot;

// Holds the chosen readouts and rebuilds them once a second while at least
// one is chosen, publishing the readout only when it changed. On the GUI
// thread; a rebuild reads the services' published state and starts nothing.
class MenuBarService : public QObject {
    Q_OBJECT
public:
    // Each source fills its part of a snapshot from one service's state.
    using SnapshotSource = std::function<void(MenuBarSnapshot&)>;

    MenuBarService(Core::SharedTick& tick, QList<Core::MenuBarModule> modules, Core::MenuBarOptions options,
                   std::function<TemperatureUnit()> temperatureUnit, QObject* parent = nullptr);
    ~MenuBarService() override;

    // Celsius, or Fahrenheit where the locale measures in US units.
    static TemperatureUnit localeTemperatureUnit();

    void addSnapshotSource(SnapshotSource source);

    void start(double intervalSeconds);
    void stop();
    bool isRunning() const;
    void refresh();
    MenuBarSnapshot snapshot() const;

    const MenuBarReadout& readout() const { return m_readout; }
    const QList<Core::MenuBarModule>& modules() const { return m_modules; }
    const Core::MenuBarOptions& options() const { return m_options; }
    // A module chosen twice counts once, at its first place.
    void setModules(const QList<Core::MenuBarModule>& modules);
    void setOptions(const Core::MenuBarOptions& options);

signals:
    void readoutChanged();
    void modulesChanged();

private:
    Core::SharedTick& m_tick;
    QList<Core::MenuBarModule> m_modules;
    Core::MenuBarOptions m_options;
    std::function<TemperatureUnit()> m_temperatureUnit;
    QList<SnapshotSource> m_sources;
    MenuBarReadout m_readout;
    // What the readout was built from: most sources publish every other
    // second at most, and the same snapshot builds the same readout.
    std::unique_ptr<MenuBarSnapshot> m_builtFrom;
    TemperatureUnit m_builtUnit = TemperatureUnit::celsius;
    std::unique_ptr<Core::TickSubscription> m_beat;
};

} // namespace Features::MenuBar
