#pragma once

#include "Shell/Panel/PanelSlider.h"

#include <QList>
#include <QObject>

#include <functional>

namespace Core {
class Defaults;
struct PanelSectionPreference;
}

namespace Shell {

class MainPanelModel;

// The one application-wide notice that the stored section choice or a
// slider switch changed ("Tessary.panelSectionsDidChange"): the panel's
// customisation and the settings model post it, and every observer re-reads
// the store. GUI thread only.
class PanelSectionStore : public QObject {
    Q_OBJECT
public:
    PanelSectionStore(Core::Defaults& defaults, MainPanelModel& model, QObject* parent = nullptr);

    // Stores the choice, reloads the panel, starts and stops services for it
    // through `reconcile`, and posts.
    void setSections(const QList<Core::PanelSectionPreference>& sections, const std::function<void()>& reconcile);
    // Stores the switch, reloads the panel and posts, even when the switch
    // was already so; the services are not reconciled.
    void setSlider(PanelSlider slider, bool shown);
    void post() { emit didChange(); }

signals:
    void didChange();

private:
    Core::Defaults& m_defaults;
    MainPanelModel& m_model;
};

} // namespace Shell
