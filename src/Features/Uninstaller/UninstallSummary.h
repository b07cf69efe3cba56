#pragma once

#include "Features/Uninstaller/AppLeftover.h"

#include <QList>
#include <QString>

namespace Features::Uninstaller {

// The short sentence the activity log keeps for a removal.
class UninstallSummary {
public:
    static QString text(const QList<AppLeftover>& items);
};

} // namespace Features::Uninstaller
