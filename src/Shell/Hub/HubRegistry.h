#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/Hub/HubDestination.h"
#include "Shell/MainWindow/MainDestination.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
struct HubTilePreference;
}

namespace Platform {
class PermissionProbe;
}

namespace Shell {

class Contributions;

// The one catalogue of every place the person can jump to from the hub, the
// favourites, the radial menu and the palette's hub rows: the panel's
// sections, the main window's pages, the tools and the application's own
// places. It keeps no state: every call builds the list afresh, and a
// place's reason is asked when a caller wants it. What opens a tool comes
// from the feature that brings it (Contributions::HubPlace); the panel, the
// windows and the overlay are the hosts'. The destinations hold on to the
// collaborators given here, which outlive them. GUI thread only.
class HubRegistry {
public:
    // What the application's hosts do for the places; an empty hook is a
    // host this build lacks.
    struct Hosts {
        std::function<void(std::optional<MainDestination> page)> showMainWindow;
        // Nothing keeps the pane the window last showed.
        std::function<void(const std::optional<QString>& pane)> showSettings;
        // The ids of the settings panes this build has.
        std::function<QStringList()> settingsPanes;
        // Shows the drop-down panel at a section's detail, or at its home.
        std::function<void(std::optional<Core::PanelSection> section)> showPanel;
        // Tells the person one sentence.
        std::function<void(const QString& sentence)> tell;
    };

    // The reasons a tile shows, and the title of every fix.
    static const QString needsScreenRecording;
    static const QString needsAccessibility;
    static const QString cannotRunHere;
    static const QString switchedOff;
    static const QString notSetUp;
    static const QString fixTitle;

    HubRegistry(const Contributions& contributions, Core::Defaults& defaults, Platform::PermissionProbe& permissions,
                Hosts hosts);
    ~HubRegistry();

    // The sections in panel order, the first four tools, the pages in page
    // order, the other tools, then the application's own places.
    QList<HubDestination> all() const;
    // The tools followed by the application's own places.
    QList<HubDestination> tools() const;
    QStringList ids() const;
    // The stored tile choice reconciled with the known ids; every id on, in
    // registry order, when nothing readable is stored.
    QList<Core::HubTilePreference> preferences() const;
    // The tile choice holds stored data, readable or not.
    bool hasStoredPreferences() const;

    // The sentence a place says when what it needs is not in this build.
    static QString notSetUpSentence(const QString& title);

private:
    struct Collaborators;

    HubDestination section(Core::PanelSection section) const;
    HubDestination window(MainDestination page) const;
    HubDestination tool(int index) const;
    QList<HubDestination> places() const;
    // Takes what the place's feature brought; without it, the place opens its
    // page of the main window, or says it is not set up. True when the
    // feature brought it.
    bool takeFromFeature(HubDestination& destination, std::optional<MainDestination> page = std::nullopt) const;
    std::function<void()> openMainWindow(std::optional<MainDestination> page, const QString& title) const;
    std::function<void()> openSettings(std::optional<QString> pane, const QString& title) const;
    std::function<void()> tellNotSetUp(const QString& title) const;

    std::shared_ptr<const Collaborators> m_with;
};

} // namespace Shell
