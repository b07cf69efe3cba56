#include "Shell/Settings/SettingsPanes.h"

#include "Shell/Contributions.h"

#include <QLatin1StringView>

#include <algorithm>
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

QStringList lowerCased(const QStringList& texts)
{
    QStringList lower;
    for (const QString& text : texts)
        lower.append(text.toLower());
    return lower;
}

// 2 where `word` begins a word of `text`, 1 where it is only inside, else 0.
int placeOf(const QString& word, const QString& text)
{
    int best = 0;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (at == 0 || !text.at(at - 1).isLetterOrNumber())
            return 2;
        best = 1;
    }
    return best;
}

int bestPlaceIn(const QString& word, const QStringList& texts)
{
    int best = 0;
    for (const QString& text : texts)
        best = std::max(best, placeOf(word, text));
    return best;
}

} // namespace

SettingsPanes::SettingsPanes(const Contributions& contributions)
{
    for (const Contributions::SettingsPane& pane : contributions.settingsPanes()) {
        const QList<Contributions::SettingsSection> sections = contributions.settingsSections(pane.pane);
        QStringList labels = pane.labels;
        for (const Contributions::SettingsSection& section : sections)
            labels += section.labels;
        m_entries.append(Entry{pane.pane, pane.group, pane.rawValue, pane.title(), searchTextOf(pane, sections),
                               pane.title().toLower(), lowerCased(pane.synonyms), lowerCased(labels), labels});
    }
}

QStringList SettingsPanes::words(const QString& query)
{
    return query.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::optional<int> SettingsPanes::score(const Entry& entry, const QStringList& words)
{
    int total = 0;
    for (const QString& word : words) {
        // Where the words were joined, a word found nowhere apart is still
        // found across them, as the sidebar always found it.
        if (!entry.searchText.contains(word))
            return std::nullopt;
        const int inTitle = placeOf(word, entry.titleText);
        const int inSynonyms = bestPlaceIn(word, entry.synonymTexts);
        const int inLabels = bestPlaceIn(word, entry.labelTexts);
        total += inTitle > 0 ? 2 + 2 * inTitle : inSynonyms > 0 ? 1 + inSynonyms : inLabels;
    }
    return total;
}

std::optional<QString> SettingsPanes::setting(SettingsPane pane, const QStringList& words) const
{
    const Entry* found = entry(pane);
    if (!found || words.isEmpty())
        return std::nullopt;
    const bool titleHoldsAll = std::all_of(words.cbegin(), words.cend(),
                                           [found](const QString& word) { return placeOf(word, found->titleText) > 0; });
    if (titleHoldsAll)
        return std::nullopt;
    int best = 0;
    std::optional<QString> chosen;
    for (qsizetype i = 0; i < found->labelTexts.size() && i < found->labels.size(); ++i) {
        int places = 0;
        for (const QString& word : words)
            places += placeOf(word, found->labelTexts.at(i));
        if (places > best) {
            best = places;
            chosen = found->labels.at(i);
        }
    }
    return chosen;
}

std::optional<int> SettingsPanes::score(SettingsPane pane, const QStringList& words) const
{
    const Entry* found = entry(pane);
    return found ? score(*found, words) : std::nullopt;
}

QList<SettingsPane> SettingsPanes::ranked(const QString& query) const
{
    const QStringList asked = words(query);
    QList<std::pair<int, SettingsPane>> scored;
    for (const Entry& entry : m_entries) {
        if (const std::optional<int> value = score(entry, asked))
            scored.append({*value, entry.pane});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<SettingsPane> panes;
    for (const auto& [value, pane] : scored)
        panes.append(pane);
    return panes;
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
    const QStringList asked = words(query);
    QList<SettingsPaneGroupListing> groups;
    for (const Entry& entry : m_entries) {
        if (!score(entry, asked))
            continue;
        if (groups.isEmpty() || groups.last().group != entry.group)
            groups.append({entry.group, groupTitle(entry.group), {}});
        groups.last().panes.append(entry.pane);
    }
    return groups;
}

} // namespace Shell
