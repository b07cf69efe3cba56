#pragma once

#include <QDateTime>

#include <optional>

namespace Shell {

// Half a second after launch: the welcome window during the first hour
// until it is completed, otherwise What's New.
enum class LaunchGreeting { whatsNew, welcome };

LaunchGreeting launchGreeting(bool welcomeCompleted, const std::optional<QDateTime>& firstLaunch, const QDateTime& now);

} // namespace Shell
