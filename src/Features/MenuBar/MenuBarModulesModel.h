#pragma once

#include "Core/Settings/Records/MenuBarOptions.h"

#include <QList>
#include <QObject>

#include <functional>

namespace Core {
class Defaults;
enum class MenuBarModule;
} // namespace Core

namespace Features::MenuBar {

class MenuBarService;

// The readout settings as the settings section edits them: every change is
// saved, handed to the readout service and, where the chosen modules
// change, lets the launcher re-evaluate which services run.
class MenuBarModulesModel : public QObject {
    Q_OBJECT
public:
    MenuBarModulesModel(Core::Defaults& defaults, MenuBarService& service, std::function<void()> reconcile,
                        QObject* parent = nullptr);

    const QList<Core::MenuBarModule>& order() const { return m_order; }
    const QList<Core::MenuBarModule>& modules() const { return m_modules; }
    const Core::MenuBarOptions& options() const { return m_options; }
    bool showsGraphs() const { return m_showsGraphs; }
    double estimatedWidth() const;

    void moveModule(Core::MenuBarModule module, int by);
    void moveModules(const QList<int>& offsets, int destination);
    void toggleModule(Core::MenuBarModule module, bool on);
    void setOptions(const Core::MenuBarOptions& options);
    void setShowsGraphs(bool showsGraphs);

signals:
    void changed();

private:
    void takeStored();
    void setOrder(const QList<Core::MenuBarModule>& order);
    void setModules(const QList<Core::MenuBarModule>& modules);

    Core::Defaults& m_defaults;
    MenuBarService& m_service;
    std::function<void()> m_reconcile;
    QList<Core::MenuBarModule> m_order;
    QList<Core::MenuBarModule> m_modules;
    Core::MenuBarOptions m_options;
    bool m_showsGraphs = false;
};

} // namespace Features::MenuBar
