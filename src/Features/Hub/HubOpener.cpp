#include "Features/Hub/HubOpener.h"

#include "Shell/Services/ActionPerforming.h"

namespace Features::Hub {

HubOpener::HubOpener(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void HubOpener::open(const HubTile& tile) const
{
    if (const auto row = m_lists.rows.constFind(tile.id); row != m_lists.rows.constEnd()) {
        if (tile.requirement)
            return;
        m_hooks.hide();
        m_hooks.perform(row->actionID, row->title);
        return;
    }
    const auto place = m_lists.destinations.constFind(tile.id);
    if (place == m_lists.destinations.constEnd())
        return;
    if (place->requirement && place->requirement()) {
        fix(tile);
        return;
    }
    m_hooks.hide();
    m_hooks.log(QStringLiteral("Hub opened %1").arg(tile.id));
    const std::function<void()> openPlace = place->open;
    if (!openPlace)
        return;
    if (place->needsFrontmostApp && m_hooks.reactivatePrevious())
        m_hooks.later(Shell::ActionPerforming::frontAppDelayMs, openPlace);
    else
        openPlace();
}

void HubOpener::fix(const HubTile& tile) const
{
    const auto place = m_lists.destinations.constFind(tile.id);
    if (place == m_lists.destinations.constEnd() || !place->fix || !place->fix->run)
        return;
    m_hooks.hide();
    place->fix->run();
}

} // namespace Features::Hub
