#include "FuzzTarget.h"

#include "Features/Notifications/NotificationApplications.h"

// Desktop entries are written by any package and by the person.
TESSARY_FUZZ_TARGET(NotificationEntryIcon)
{
    const auto icon = Features::Notifications::NotificationApplications::iconNameIn(fuzzBytes(data, size));
    if (icon && (icon->isEmpty() || icon->contains(QLatin1Char('\n'))))
        __builtin_trap();
    return 0;
}
