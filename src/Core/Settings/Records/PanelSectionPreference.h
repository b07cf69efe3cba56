#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Core/Settings/Records/StoredSectionEntry.h"

#include <QJsonObject>
#include <QList>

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
};

} // namespace Core
