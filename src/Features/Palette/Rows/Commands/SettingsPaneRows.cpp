#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"

#include "Shell/Settings/SettingsPanes.h"

#include <algorithm>

namespace Features::Palette {

namespace {

// The window's best place for a word, in the palette's terms: a word found at
// the start of a title word there weighs as a title's start here.
constexpr int paletteScorePerPoint = 100;
constexpr int askingWordPoints = 6;

bool asksForSettings(const QString& word)
{
    for (const QString& asking : SettingsPaneRows::askingWords()) {
        if (word == asking || (word.size() >= 4 && asking.startsWith(word)))
            return true;
    }
    return false;
}

} // namespace

const QStringList& SettingsPaneRows::askingWords()
{
    static const QStringList words{
        QStringLiteral("settings"), QStringLiteral("setting"), QStringLiteral("preferences"),
        QStringLiteral("prefs"),    QStringLiteral("pane"),    QStringLiteral("options"),
    };
    return words;
}

std::optional<int> SettingsPaneRows::score(const Shell::SettingsPanes& ranking, Shell::SettingsPane pane,
                                           const QStringList& words)
{
    QStringList paneWords;
    int asking = 0;
    for (const QString& word : words) {
        if (asksForSettings(word))
            ++asking;
        else
            paneWords.append(word);
    }
    const std::optional<int> found = ranking.score(pane, paneWords);
    if (!found)
        return std::nullopt;
    // Equal panes keep the sidebar's order, as in the window.
    const QList<Shell::SettingsPanes::Entry>& entries = ranking.entries();
    const auto place = std::find_if(entries.cbegin(), entries.cend(),
                                    [pane](const Shell::SettingsPanes::Entry& entry) { return entry.pane == pane; });
    const int later = int(std::distance(entries.cbegin(), place));
    return (*found + asking * askingWordPoints) * paletteScorePerPoint + int(entries.size()) - later;
}

QList<Shell::Action> SettingsPaneRows::build(QList<Shell::Contributions::SettingsPane> panes, const Open& open,
                                             std::shared_ptr<const Shell::SettingsPanes> ranking)
{
    std::stable_sort(panes.begin(), panes.end(),
                     [](const auto& a, const auto& b) { return a.pane < b.pane; });
    QList<Shell::Action> rows;
    for (const Shell::Contributions::SettingsPane& pane : panes) {
        rows.append(Shell::Action({
            .id = QStringLiteral("settings.") + pane.rawValue,
            .title = pane.title() + QStringLiteral(" settings"),
            .symbol = pane.symbol,
            .group = QStringLiteral("Settings"),
            .run = [open, id = Shell::SettingsPanes::id(pane.pane)] { open(id); },
            .keywords = pane.synonyms + pane.labels
                        + QStringList{QStringLiteral("preferences"), QStringLiteral("prefs")},
            .isSearchOnly = true,
            .ranking = ranking ? std::function<std::optional<int>(const QStringList&)>(
                                     [ranking, pane = pane.pane](const QStringList& words) {
                                         return score(*ranking, pane, words);
                                     })
                               : nullptr,
        }));
    }
    return rows;
}

} // namespace Features::Palette
