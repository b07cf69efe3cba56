#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/Panel/PanelTileMove.h"

#include <QList>
#include <QString>

#include <functional>

namespace Core {
class Defaults;
struct PanelSectionPreference;
}

namespace Shell {

class MainPanelModel;
class PanelSectionStore;

// Turns what the person does to the home tiles (a drag, a context menu's
// move or hide) into the stored section choice, then reloads the panel,
// starts and stops services for the new choice and posts the change. A
// reorder or move that changes nothing stores and posts nothing; a hide
// always does. GUI thread only.
class PanelCustomiser {
public:
    struct Hooks {
        // The service launcher's reconcile.
        std::function<void()> reconcile;
        // The shared message, in the primary colour.
        std::function<void(const QString& text, const QString& symbol)> tell;
    };

    PanelCustomiser(Core::Defaults& defaults, MainPanelModel& model, PanelSectionStore& store, Hooks hooks);

    // The shown sections in their new order, as a drag ended.
    void reorder(const QList<Core::PanelSection>& shown);
    void move(Core::PanelSection section, PanelTileMove move);
    void hide(Core::PanelSection section);

    // What the person is told after hiding a section.
    QString hiddenMessage(Core::PanelSection section) const;
    static const QString hiddenSymbol;

private:
    void storeIfChanged(const QList<Core::PanelSectionPreference>& sections);
    void store(const QList<Core::PanelSectionPreference>& sections);

    Core::Defaults& m_defaults;
    MainPanelModel& m_model;
    PanelSectionStore& m_store;
    Hooks m_hooks;
};

} // namespace Shell
