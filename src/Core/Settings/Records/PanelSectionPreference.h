#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Core/Settings/Records/StoredSectionEntry.h"

#include <QJsonObject>
#include <QList>
#include <QSet>

#include <optional>

namespace Core {

// One panel section with its switch; the person's whole choice is a list of
// these in panel order.
struct PanelSectionPreference {
    PanelSection section = PanelSection::system;
    bool isEnabled = false;

    bool operator==(const PanelSectionPreference&) const = default;

    QJsonObject toJson() const;

    // The choice of a fresh install: eight sections on in their new-install
    // order, then the other seven off in declaration order.
    static const QList<PanelSectionPreference>& defaults();
    // The entries that name a known section, in their order.
    static QList<PanelSectionPreference> preferences(const QList<StoredSectionEntry>& entries);
    // The list as given, then every section it lacks in declaration order:
    // on, except the timer and developer sections, which come off.
    static QList<PanelSectionPreference> reconciled(const QList<PanelSectionPreference>& preferences);

    // The first choice of an installation older than the stored choice: its
    // fixed panel, with the retired Developer section split in three.
    static QList<PanelSectionPreference> existingInstall(bool dockerPresent);
    // The list with Disks, Network and Recent Files turned off where their
    // retired switch is off; nothing when every switch is on.
    static std::optional<QList<PanelSectionPreference>> foldingRetiredSwitches(
        const QList<PanelSectionPreference>& preferences, bool disks, bool network, bool recentFiles);

    // The edits the panel's customisation stores. A section is shown when it
    // is on and not among `unavailable` (this machine cannot serve it).

    // The shown sections, in stored order.
    static QList<PanelSection> shownSections(const QList<PanelSectionPreference>& preferences,
                                             const QSet<PanelSection>& unavailable);
    // The shown sections put into the wanted order among the slots shown
    // sections hold; off and unavailable sections keep their places. Shown
    // sections that `shown` lacks follow it in their stored order.
    static QList<PanelSectionPreference> reordered(const QList<PanelSectionPreference>& preferences,
                                                   const QList<PanelSection>& shown,
                                                   const QSet<PanelSection>& unavailable);
    // The section swapped with the shown one `step` places away; unchanged
    // when the section is not shown or the move falls off either end.
    static QList<PanelSectionPreference> moving(PanelSection section, int step,
                                                const QList<PanelSectionPreference>& preferences,
                                                const QSet<PanelSection>& unavailable);
    // The same list with the section's switch replaced.
    static QList<PanelSectionPreference> setting(PanelSection section, bool enabled,
                                                 const QList<PanelSectionPreference>& preferences);
};

} // namespace Core
