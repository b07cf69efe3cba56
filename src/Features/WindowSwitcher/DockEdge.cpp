#include "Features/WindowSwitcher/DockEdge.h"

#include <array>
#include <utility>

namespace Features::WindowSwitcher {

namespace {

constexpr std::array<std::pair<DockEdge, const char*>, 4> dockEdgeNames{{
    {DockEdge::bottom, "bottom"},
    {DockEdge::left, "left"},
    {DockEdge::right, "right"},
    {DockEdge::top, "top"},
}};

} // namespace

QString DockEdges::rawValue(DockEdge edge)
{
    for (const auto& [known, name] : dockEdgeNames)
        if (known == edge)
            return QString::fromLatin1(name);
    return {};
}

std::optional<DockEdge> DockEdges::fromRawValue(const QString& raw)
{
    for (const auto& [edge, name] : dockEdgeNames)
        if (raw == QLatin1String(name))
            return edge;
    return std::nullopt;
}

} // namespace Features::WindowSwitcher
