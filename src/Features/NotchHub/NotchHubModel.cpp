#include "Features/NotchHub/NotchHubModel.h"

namespace Features::NotchHub {

void NotchHubModel::setPhase(NotchHubPhase phase)
{
    m_phase = phase;
    emit changed();
}

void NotchHubModel::setBandHeight(double height)
{
    m_bandHeight = height;
    emit changed();
}

void NotchHubModel::setHasNotch(bool notch)
{
    m_hasNotch = notch;
    emit changed();
}

void NotchHubModel::setBadge(std::optional<Badge> badge)
{
    m_badge = std::move(badge);
    emit changed();
}

void NotchHubModel::setDropTargeted(bool targeted)
{
    m_dropTargeted = targeted;
    emit changed();
}

void NotchHubModel::setControls(QList<Shell::Control> controls)
{
    m_controls = std::move(controls);
    emit changed();
}

} // namespace Features::NotchHub
