#pragma once

#include "Shell/Controls/ControlGroup.h"

#include <QList>

namespace Shell {

class Contributions;

// Every on/off switch, built afresh on every call from what the features
// contributed: the ten groups in their fixed order, each holding its
// features' switches by position (two at one position in the order they
// were added). A group no feature filled is there and empty; switches
// meant for an unknown group are dropped. GUI thread only.
class ControlCatalogue {
public:
    explicit ControlCatalogue(const Contributions& contributions);

    // Only the Controls view asks for the switches it alone shows.
    QList<ControlGroup> groups(bool includingLaunchAtLogin) const;

    // The count of switches that are on, of `groups`.
    static int enabledCount(const QList<ControlGroup>& groups);
    static int switchCount(const QList<ControlGroup>& groups);

private:
    const Contributions& m_contributions;
};

} // namespace Shell
