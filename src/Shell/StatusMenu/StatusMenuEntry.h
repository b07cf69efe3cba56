#pragma once

#include "Shell/StatusMenu/StatusMenuAction.h"

#include <QString>
#include <QVariant>

namespace Shell {

// One line of the status menu as built from the services' state.
struct StatusMenuEntry {
    enum class Kind { header, twoColumn, item, separator };

    Kind kind = Kind::item;
    QString title;
    QString value;       // right column of a two-column line or title
    QString keyEquivalent; // shown beside the title
    StatusMenuAction action = StatusMenuAction::none;
    QVariant representedObject;
    bool enabled = true;
    bool checked = false;
    bool checkable = false;

    bool operator==(const StatusMenuEntry&) const = default;
};

} // namespace Shell
