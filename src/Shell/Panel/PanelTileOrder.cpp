#include "Shell/Panel/PanelTileOrder.h"

namespace Shell {

QList<Core::PanelSection> PanelTileOrder::moving(Core::PanelSection dragged, Core::PanelSection target,
                                                 const QList<Core::PanelSection>& order)
{
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (dragged == target || from < 0 || to < 0)
        return order;
    QList<Core::PanelSection> result = order;
    result.move(from, to);
    return result;
}

} // namespace Shell
