#pragma once

namespace Features::SystemMonitor {

// The colours the monitor's cards name, by role; the views turn them into
// the palette's shades, so the rules stay testable by value.
enum class MonitorTint { primary, secondary, tertiary, quaternary, accent, blue, cyan, teal, green, yellow, orange, red, purple };

} // namespace Features::SystemMonitor
