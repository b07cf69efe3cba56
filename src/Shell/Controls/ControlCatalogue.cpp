#include "Shell/Controls/ControlCatalogue.h"

#include "Shell/Contributions.h"
#include "Shell/Controls/ControlGroupTable.h"

#include <algorithm>

namespace Shell {

ControlCatalogue::ControlCatalogue(const Contributions& contributions)
    : m_contributions(contributions)
{
}

QList<ControlGroup> ControlCatalogue::groups(bool includingLaunchAtLogin) const
{
    QList<const Contributions::Control*> entries;
    for (const Contributions::Control& entry : m_contributions.controls())
        entries.append(&entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return a->position < b->position; });

    QList<ControlGroup> groups;
    for (const ControlGroupTable::Entry& table : ControlGroupTable::entries()) {
        ControlGroup group{table.id, table.title};
        for (const Contributions::Control* entry : entries) {
            if (entry->groupId != table.id || !entry->make)
                continue;
            for (Shell::Control& control : entry->make()) {
                if (includingLaunchAtLogin || !control.controlsViewOnly)
                    group.controls.append(std::move(control));
            }
        }
        groups.append(std::move(group));
    }
    return groups;
}

int ControlCatalogue::enabledCount(const QList<ControlGroup>& groups)
{
    int count = 0;
    for (const ControlGroup& group : groups)
        count += group.enabledCount();
    return count;
}

int ControlCatalogue::switchCount(const QList<ControlGroup>& groups)
{
    int count = 0;
    for (const ControlGroup& group : groups)
        count += static_cast<int>(group.controls.size());
    return count;
}

} // namespace Shell
