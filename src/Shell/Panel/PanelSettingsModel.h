#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelReopen.h"
#include "Shell/Panel/PanelSlider.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace Core {
class Defaults;
}

namespace Shell {

class MainPanelModel;
class PanelSectionStore;

// The settings window's side of the panel's customisation: the stored
// section choice, where the panel opens and the two home sliders. A change
// the person makes is stored, reloads the panel and posts the shared notice;
// a notice from anywhere (the panel's own tiles) re-reads the store without
// storing or posting again. GUI thread only.
class PanelSettingsModel : public QObject {
    Q_OBJECT
public:
    PanelSettingsModel(Core::Defaults& defaults, MainPanelModel& panel, PanelSectionStore& store,
                       std::function<void()> reconcile, QObject* parent = nullptr);

    const QList<Core::PanelSectionPreference>& sections() const { return m_sections; }
    PanelReopen reopen() const { return m_reopen; }
    bool showsSlider(PanelSlider slider) const;

    // Stores the list, reloads the panel, reconciles the services and posts.
    void setSections(const QList<Core::PanelSectionPreference>& sections);
    // Swaps the section with the entry `by` places away; nothing past either end.
    void moveSection(Core::PanelSection section, int by);
    void setSection(Core::PanelSection section, bool enabled);
    void setReopen(PanelReopen reopen);
    void setSlider(PanelSlider slider, bool shown);

    bool isAvailable(Core::PanelSection section) const;
    // What the sections are called and what each is for.
    PanelSectionDescriptions descriptions() const;
    // The entries both on and available.
    int enabledSectionCount() const;
    // "Keeps running: …" or "Nothing until opened", for this section alone
    // with the sensor and clipboard switches as stored.
    QString keptRunningLine(Core::PanelSection section) const;

    static QString reopenLabel(PanelReopen reopen);
    // What an unavailable section's row says instead of its summary.
    static QString unavailableCaption(Core::PanelSection section);
    static QString sectionsFooter(int enabled, int total);

signals:
    void changed();

private:
    void reread();
    void takeStoredSections();

    Core::Defaults& m_defaults;
    MainPanelModel& m_panel;
    PanelSectionStore& m_store;
    std::function<void()> m_reconcile;
    QList<Core::PanelSectionPreference> m_sections;
    PanelReopen m_reopen = PanelReopen::briefly;
    bool m_showsDisplaySlider = true;
    bool m_showsSoundSlider = true;
};

} // namespace Shell
