#pragma once

#include "Shell/Hub/HubDestination.h"

#include <QString>

#include <optional>

namespace Shell {

// One favourite as it is shown: a hub destination, or a palette action.
struct FavouriteEntry {
    QString id;
    QString title;
    QString symbol;
    // A file whose icon is drawn in place of the symbol; actions only.
    std::optional<QString> iconPath;
    // Why it cannot be used now, as asked when the entry was made.
    std::optional<QString> requirement;
    std::optional<HubDestination> destination;
};

} // namespace Shell
