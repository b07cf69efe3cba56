#include "Shell/Lifecycle/LaunchGreeting.h"

namespace Shell {

LaunchGreeting launchGreeting(bool welcomeCompleted, const std::optional<QDateTime>& firstLaunch, const QDateTime& now)
{
    constexpr qint64 welcomeHour = 3600;
    if (welcomeCompleted)
        return LaunchGreeting::whatsNew;
    // A first launch in the future (the clock was put back) counts as recent.
    if (!firstLaunch || firstLaunch->secsTo(now) < welcomeHour)
        return LaunchGreeting::welcome;
    return LaunchGreeting::whatsNew;
}

} // namespace Shell
