#pragma once

#include "Shell/Controls/Control.h"

#include <QList>
#include <QString>

namespace Shell {

// One group of the catalogue, its switches in display order.
struct ControlGroup {
    QString id;
    QString title;
    QList<Control> controls = {};

    // Reads each switch once, in order.
    int enabledCount() const;
    // "3/6": switched on, a slash, the number of switches.
    QString countLabel() const;
};

} // namespace Shell
