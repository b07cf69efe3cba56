#include "Features/Uninstaller/RemovalPlan.h"

#include <algorithm>

namespace Features::Uninstaller {

namespace {

bool isApplicationItem(const AppLeftover& item)
{
    return item.kind == AppLeftover::Kind::application;
}

} // namespace

RemovalPlan RemovalPlan::make(
    const QList<AppLeftover>& items, const std::optional<InstalledApp>& selected, bool selectedIsRunning)
{
    RemovalPlan plan;
    plan.toMove = items;
    const bool holdsApplication = std::any_of(items.cbegin(), items.cend(), isApplicationItem);
    plan.movesApplication = holdsApplication;
    if (!selected || !holdsApplication)
        return plan;
    if (const auto manager = managerName(selected->owner)) {
        plan.refusal = selected->name + QStringLiteral(" was installed by ") + *manager
            + QStringLiteral(", so it was left alone. Remove it there.");
    } else if (selectedIsRunning) {
        plan.refusal = selected->name + QStringLiteral(" is open, so it was left alone. Quit it and try again.");
        plan.refusedAsRunning = true;
    }
    // What goes with the app stays with it.
    if (plan.refusal)
        plan.toMove.removeIf([](const AppLeftover& item) { return AppLeftover::goesWithApp(item.kind); });
    return plan;
}

std::optional<QString> RemovalPlan::outcome(const std::optional<QString>& refusal, const QStringList& failedNames)
{
    if (refusal)
        return refusal;
    if (failedNames.isEmpty())
        return std::nullopt;
    return QStringLiteral("Could not move ") + failedNames.join(QStringLiteral(", ")) + QStringLiteral(" to the Trash.");
}

} // namespace Features::Uninstaller
