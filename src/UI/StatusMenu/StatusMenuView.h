#pragma once

#include "Shell/StatusMenu/StatusMenuEntry.h"

#include <QList>

#include <functional>

class QMenu;

namespace UI {

// Turns the status menu's lines into a menu whose items perform their action.
class StatusMenuView {
public:
    using Perform = std::function<void(Shell::StatusMenuAction action, const QVariant& representedObject)>;

    static QMenu* build(const QList<Shell::StatusMenuEntry>& entries, const Perform& perform);
    // The text of a menu item: two columns are split by a tab, which the
    // menu draws right-aligned.
    static QString itemText(const Shell::StatusMenuEntry& entry);
};

} // namespace UI
