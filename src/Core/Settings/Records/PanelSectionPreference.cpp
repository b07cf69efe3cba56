#include "Core/Settings/Records/PanelSectionPreference.h"

#include <algorithm>

namespace Core {

namespace {

bool isOnWhenAppended(PanelSection section)
{
    switch (section) {
    case PanelSection::timer:
    case PanelSection::devServers:
    case PanelSection::containers:
    case PanelSection::aiUsage:
    case PanelSection::ssh: return false;
    default: return true;
    }
}

bool names(const QList<PanelSectionPreference>& preferences, PanelSection section)
{
    return std::any_of(preferences.cbegin(), preferences.cend(),
                       [section](const PanelSectionPreference& preference) { return preference.section == section; });
}

} // namespace

QJsonObject PanelSectionPreference::toJson() const
{
    return QJsonObject{{QStringLiteral("section"), nameOf(section)}, {QStringLiteral("isEnabled"), isEnabled}};
}

const QList<PanelSectionPreference>& PanelSectionPreference::defaults()
{
    static const QList<PanelSectionPreference> choice = [] {
        const QList<PanelSection> newInstallOrder{
            PanelSection::system, PanelSection::network, PanelSection::battery, PanelSection::clipboard,
            PanelSection::disks,  PanelSection::volume,  PanelSection::displays, PanelSection::controls,
        };
        QList<PanelSectionPreference> result;
        for (PanelSection section : newInstallOrder)
            result.append({section, true});
        for (PanelSection section : allCases<PanelSection>()) {
            if (!newInstallOrder.contains(section))
                result.append({section, false});
        }
        return result;
    }();
    return choice;
}

QList<PanelSectionPreference> PanelSectionPreference::preferences(const QList<StoredSectionEntry>& entries)
{
    QList<PanelSectionPreference> result;
    for (const StoredSectionEntry& entry : entries) {
        if (const auto section = enumFromName<PanelSection>(entry.section))
            result.append({*section, entry.isEnabled});
    }
    return result;
}

QList<PanelSectionPreference> PanelSectionPreference::reconciled(const QList<PanelSectionPreference>& preferences)
{
    QList<PanelSectionPreference> result = preferences;
    for (PanelSection section : allCases<PanelSection>()) {
        if (!names(preferences, section))
            result.append({section, isOnWhenAppended(section)});
    }
    return result;
}

} // namespace Core
