#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Uninstaller {

// What a removal may move to the Trash: the chosen items and nothing else.
// The app itself, with what goes with it, stays when it is open or a
// package manager owns it; everything else chosen still goes.
struct RemovalPlan {
    QList<AppLeftover> toMove; // in the given order
    std::optional<QString> refusal;
    bool refusedAsRunning = false;
    bool movesApplication = false; // the app list must follow

    static RemovalPlan make(
        const QList<AppLeftover>& items, const std::optional<InstalledApp>& selected, bool selectedIsRunning);

    // The refusal when there is one, else the items that would not move.
    static std::optional<QString> outcome(const std::optional<QString>& refusal, const QStringList& failedNames);
};

} // namespace Features::Uninstaller
