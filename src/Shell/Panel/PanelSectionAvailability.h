#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QList>
#include <QSet>

namespace Core {
class Defaults;
}

namespace Shell {

class Contributions;

// Which sections the panel shows now: the person's enabled sections in the
// stored order, less those this machine cannot serve. A section serves here
// unless the feature that brings it says otherwise, so a section whose
// feature is not built yet still shows, with its own empty state. The stored
// choice is read afresh on every call. GUI thread only.
class PanelSectionAvailability {
public:
    PanelSectionAvailability(const Core::Defaults& defaults, const Contributions& contributions);

    QList<Core::PanelSection> available() const;
    // The sections the features say this machine cannot serve.
    QSet<Core::PanelSection> unavailable() const;
    bool canServe(Core::PanelSection section) const;

    const Core::Defaults& defaults() const { return m_defaults; }
    const Contributions& contributions() const { return m_contributions; }

private:
    const Core::Defaults& m_defaults;
    const Contributions& m_contributions;
};

} // namespace Shell
