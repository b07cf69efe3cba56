#pragma once

#include <QtCore/qnamespace.h>

namespace Features::Storage {

// One key press as the Find page's key table reads it.
struct FindKey {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool capsLock = false;
    // The press went to another window, a panel or a dialog over the page.
    bool addressedElsewhere = false;
};

} // namespace Features::Storage
