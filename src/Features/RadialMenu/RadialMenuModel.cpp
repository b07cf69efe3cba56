#include "Features/RadialMenu/RadialMenuModel.h"

#include "Features/RadialMenu/RadialMenuStore.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Features::RadialMenu {

RadialMenuModel::RadialMenuModel(IconLookup lookIcon, QObject* parent)
    : QObject(parent)
    , m_lookIcon(std::move(lookIcon))
{
}

std::optional<RadialWedge> RadialMenuModel::wedge(int index) const
{
    return index >= 0 && index < m_wedges.size() ? m_wedges.at(index) : std::nullopt;
}

void RadialMenuModel::setHovered(std::optional<int> hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit changed();
}

void RadialMenuModel::setMode(RadialMenuState::Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit changed();
}

void RadialMenuModel::load(const RadialWedge::Slots& wedges, int count)
{
    const int shown = std::clamp(count, RadialMenuStore::fewestWedges, RadialMenuStore::mostWedges);
    m_geometry = {shown, innerRadius, outerRadius};
    m_wedges.clear();
    m_icons.clear();
    for (int index = 0; index < shown; ++index) {
        const std::optional<RadialWedge> wedge = index < wedges.size() ? wedges.at(index) : std::nullopt;
        m_wedges.append(wedge);
        if (!wedge || !wedge->iconPath || !m_lookIcon || !QFileInfo::exists(*wedge->iconPath))
            continue;
        if (const std::optional<QIcon> icon = m_lookIcon(*wedge->iconPath))
            m_icons.insert(index, *icon);
    }
    m_hovered.reset();
    emit changed();
}

double RadialMenuModel::labelWidth(const RadialGeometry& geometry)
{
    const double labelRadius = (geometry.innerRadius + geometry.outerRadius) / 2;
    const double chord = 2 * labelRadius * std::sin(std::numbers::pi / std::max(geometry.count, 1)) - 4;
    return std::clamp(chord, 66.0, 84.0);
}

} // namespace Features::RadialMenu
