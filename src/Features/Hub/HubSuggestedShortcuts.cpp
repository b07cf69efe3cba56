#include "Features/Hub/HubSuggestedShortcuts.h"

#include <QHash>

namespace Features::Hub {

namespace {

QList<QChar> hubLetterCandidates(const QString& upperTitle)
{
    QList<QChar> candidates;
    bool inWord = false;
    for (const QChar c : upperTitle) {
        if (c.isLetter() && !inWord)
            candidates.append(c);
        inWord = c.isLetter();
    }
    for (const QChar c : upperTitle)
        candidates.append(c);
    return candidates;
}

} // namespace

const QSet<QChar>& HubSuggestedShortcuts::measuredTaken()
{
    static const QSet<QChar> taken{'C', 'G', 'H', 'J', 'K', 'U', 'W', 'Z'};
    return taken;
}

std::optional<uint32_t> HubSuggestedShortcuts::keyCode(QChar letter)
{
    static const QHash<QChar, uint32_t> codes{
        {'A', 0},  {'S', 1},  {'D', 2},  {'F', 3},  {'H', 4},  {'G', 5},  {'Z', 6},  {'X', 7},  {'C', 8},
        {'V', 9},  {'B', 11}, {'Q', 12}, {'W', 13}, {'E', 14}, {'R', 15}, {'Y', 16}, {'T', 17}, {'O', 31},
        {'U', 32}, {'I', 34}, {'P', 35}, {'L', 37}, {'J', 38}, {'K', 40}, {'N', 45}, {'M', 46},
    };
    const auto found = codes.constFind(letter);
    if (found == codes.constEnd())
        return std::nullopt;
    return *found;
}

QList<HubSuggestedShortcuts::Suggestion> HubSuggestedShortcuts::letters(const QList<Entry>& entries,
                                                                        QSet<QChar> taken)
{
    QList<Suggestion> result;
    for (const Entry& entry : entries.mid(0, limit)) {
        for (const QChar c : hubLetterCandidates(entry.title.toUpper())) {
            // Surrogate halves are never ASCII, so a letter outside the BMP is skipped too.
            if (c.unicode() < 128 && c.isLetter() && !taken.contains(c)) {
                taken.insert(c);
                result.append({entry.id, c});
                break;
            }
        }
    }
    return result;
}

} // namespace Features::Hub
