#pragma once

namespace Features::SystemMonitor {

// The colours the System page's cards name; the view turns them into the
// palette's and the house's colours.
enum class MonitorTint { secondary, accent, orange, red, yellow, green, teal, cyan, purple, blue };

} // namespace Features::SystemMonitor
