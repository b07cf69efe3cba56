#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QList>

namespace Shell {

// Where a dragged home tile lands.
class PanelTileOrder {
public:
    // The dragged section takes the target's place: dragged forward it lands
    // after the target, backward before it. The same section, or one not in
    // the list, leaves the list as it is.
    static QList<Core::PanelSection> moving(Core::PanelSection dragged, Core::PanelSection target,
                                            const QList<Core::PanelSection>& order);
};

} // namespace Shell
