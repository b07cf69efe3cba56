#include "Shell/Settings/SettingsPanes.h"

#include "Shell/Contributions.h"

#include <QLatin1StringView>

#include <array>

namespace Shell {

namespace {

// In declaration order.
constexpr std::array<const char*, 27> paneIDs{
    "general", "shortcuts", "sections", "controls", "hub", "menuBar", "clipboard", "snippets", "screenshots",
    "windows", "sound", "keyboard", "mouse", "displays", "keepAwake", "disks", "network", "alerts", "permissions",
    "commandPalette", "presentation", "notchHub", "radialMenu", "shelf", "appsAndDock", "focusTimer",
    "waterReminder",
};

QString searchTextOf(const Contributions::SettingsPane& pane, const QList<Contributions::SettingsSection>& sections)
{
    QStringList words{pane.title()};
    words += pane.synonyms;
    words += pane.labels;
    for (const Contributions::SettingsSection& section : sections)
        words += section.labels;
    return words.join(QLatin1Char(' ')).toLower();
}

QStringList queryWords(const QString& query)
{
    return query.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool holdsEveryWord(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

} // namespace

SettingsPanes::SettingsPanes(const Contributions& contributions)
{
    for (const Contributions::SettingsPane& pane : contributions.settingsPanes()) {
        m_entries.append(Entry{pane.pane, pane.group, pane.rawValue, pane.title(),
                               searchTextOf(pane, contributions.settingsSections(pane.pane))});
    }
}

QString SettingsPanes::id(SettingsPane pane)
{
    return QString::fromLatin1(paneIDs[std::size_t(pane)]);
}

std::optional<SettingsPane> SettingsPanes::fromID(const QString& id)
{
    for (std::size_t index = 0; index < paneIDs.size(); ++index) {
        if (id == QLatin1StringView(paneIDs[index]))
            return SettingsPane(index);
    }
    return std::nullopt;
}

QString SettingsPanes::groupTitle(SettingsPaneGroup group)
{
    switch (group) {
    case SettingsPaneGroup::tessary: return QStringLiteral("Tessary");
    case SettingsPaneGroup::tools: return QStringLiteral("Tools");
    case SettingsPaneGroup::computer: return QStringLiteral("Computer");
    case SettingsPaneGroup::system: return QStringLiteral("System");
    }
    return {};
}

const SettingsPanes::Entry* SettingsPanes::entry(SettingsPane pane) const
{
    for (const Entry& entry : m_entries) {
        if (entry.pane == pane)
            return &entry;
    }
    return nullptr;
}

std::optional<SettingsPane> SettingsPanes::fromRawValue(const QString& rawValue) const
{
    for (const Entry& entry : m_entries) {
        if (entry.rawValue == rawValue)
            return entry.pane;
    }
    return std::nullopt;
}

QList<SettingsPaneGroupListing> SettingsPanes::groups() const
{
    return matching({});
}

QList<SettingsPaneGroupListing> SettingsPanes::matching(const QString& query) const
{
    const QStringList words = queryWords(query);
    QList<SettingsPaneGroupListing> groups;
    for (const Entry& entry : m_entries) {
        if (!holdsEveryWord(entry.searchText, words))
            continue;
        if (groups.isEmpty() || groups.last().group != entry.group)
            groups.append({entry.group, groupTitle(entry.group), {}});
        groups.last().panes.append(entry.pane);
    }
    return groups;
}

} // namespace Shell
