#pragma once

#include <QString>

#include <optional>

namespace Features::WindowSwitcher {

// The screen edge the task bar sits on.
enum class DockEdge { bottom, left, right, top };

namespace DockEdges {

QString rawValue(DockEdge edge);
// Exactly "bottom", "left", "right" and "top"; none for anything else.
std::optional<DockEdge> fromRawValue(const QString& raw);

} // namespace DockEdges

} // namespace Features::WindowSwitcher
