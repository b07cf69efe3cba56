#include "Core/Settings/Records/PanelSectionPreference.h"

#include "Core/Settings/DeveloperSectionSplit.h"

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

QList<PanelSectionPreference> PanelSectionPreference::existingInstall(bool dockerPresent)
{
    QList<StoredSectionEntry> entries;
    for (const char* name : {"volume", "displays", "system", "network", "servers", "disks", "files", "battery",
                             "clipboard", "keyboard", "controls"})
        entries.append({QString::fromLatin1(name), true});
    if (auto split = DeveloperSectionSplit::split(entries, dockerPresent))
        entries = *split;
    return reconciled(preferences(entries));
}

std::optional<QList<PanelSectionPreference>> PanelSectionPreference::foldingRetiredSwitches(
    const QList<PanelSectionPreference>& preferences, bool disks, bool network, bool recentFiles)
{
    QSet<PanelSection> off;
    if (!disks)
        off.insert(PanelSection::disks);
    if (!network)
        off.insert(PanelSection::network);
    if (!recentFiles)
        off.insert(PanelSection::files);
    if (off.isEmpty())
        return std::nullopt;
    QList<PanelSectionPreference> result = preferences;
    for (PanelSectionPreference& preference : result) {
        if (off.contains(preference.section))
            preference.isEnabled = false;
    }
    return result;
}

QList<PanelSection> PanelSectionPreference::shownSections(const QList<PanelSectionPreference>& preferences,
                                                         const QSet<PanelSection>& unavailable)
{
    QList<PanelSection> shown;
    for (const PanelSectionPreference& preference : preferences) {
        if (preference.isEnabled && !unavailable.contains(preference.section))
            shown.append(preference.section);
    }
    return shown;
}

QList<PanelSectionPreference> PanelSectionPreference::reordered(const QList<PanelSectionPreference>& preferences,
                                                                const QList<PanelSection>& shown,
                                                                const QSet<PanelSection>& unavailable)
{
    const QList<PanelSection> visible = shownSections(preferences, unavailable);
    QList<PanelSection> wanted;
    for (PanelSection section : shown) {
        if (visible.contains(section) && !wanted.contains(section))
            wanted.append(section);
    }
    for (PanelSection section : visible) {
        if (!wanted.contains(section))
            wanted.append(section);
    }
    QList<PanelSectionPreference> result = preferences;
    qsizetype next = 0;
    for (PanelSectionPreference& preference : result) {
        const bool isShown = preference.isEnabled && !unavailable.contains(preference.section);
        if (isShown && next < wanted.size())
            preference.section = wanted[next++];
    }
    return result;
}

QList<PanelSectionPreference> PanelSectionPreference::moving(PanelSection section, int step,
                                                             const QList<PanelSectionPreference>& preferences,
                                                             const QSet<PanelSection>& unavailable)
{
    QList<PanelSection> visible = shownSections(preferences, unavailable);
    const qsizetype index = visible.indexOf(section);
    const qsizetype target = index + step;
    if (index < 0 || target < 0 || target >= visible.size())
        return preferences;
    visible.swapItemsAt(index, target);
    return reordered(preferences, visible, unavailable);
}

QList<PanelSectionPreference> PanelSectionPreference::setting(PanelSection section, bool enabled,
                                                              const QList<PanelSectionPreference>& preferences)
{
    QList<PanelSectionPreference> result = preferences;
    for (PanelSectionPreference& preference : result) {
        if (preference.section == section)
            preference.isEnabled = enabled;
    }
    return result;
}

} // namespace Core
