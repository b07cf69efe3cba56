#include "Features/Palette/Engine/ActionListIndex.h"

#include "Features/Palette/Engine/ActionMatcher.h"

namespace Features::Palette {

namespace {

ActionListIndex::Text letterText(const Shell::ActionSearchText& entry)
{
    return {entry.characterBits, entry.wordStartBits, entry.wholeWordBits,
            entry.first,         entry.text.size() == 1, entry.isTitle};
}

} // namespace

ActionListIndex ActionListIndex::of(const QList<Shell::Action>& actions)
{
    ActionListIndex index;
    index.idRanks = ActionMatcher::idRanks(actions);
    index.byID = ActionMatcher::rowsInIDOrder(index.idRanks);
    index.rows.reserve(size_t(actions.size()));
    size_t textCount = 0;
    for (const Shell::Action& action : actions)
        textCount += size_t(action.haystack().size()) + (action.groupHaystack() ? 1 : 0);
    index.texts.reserve(textCount);
    index.searchTexts.reserve(textCount);
    for (const Shell::Action& action : actions) {
        Row row{.characterBits = action.characterBits(),
                .titleCharacters = action.haystack().isEmpty() ? 0 : action.haystack().first().characters,
                .scoreOffset = action.scoreOffset(),
                .firstText = quint32(index.texts.size()),
                .textCount = quint32(action.haystack().size()),
                .hasGroup = action.groupHaystack().has_value(),
                .waitsForWords = !action.demotedUnlessTyped().isEmpty(),
                .hasRequirement = action.requirement().has_value(),
                .matchesScatteredLetters = action.matchesScatteredLetters()};
        for (const QString& word : action.demotedUnlessTyped())
            row.undemotingLetters |= Shell::Action::letterBit(word);
        for (const Shell::ActionSearchText& entry : action.haystack()) {
            index.texts.push_back(letterText(entry));
            index.searchTexts.push_back(entry);
        }
        if (action.groupHaystack()) {
            index.texts.push_back(letterText(*action.groupHaystack()));
            index.searchTexts.push_back(*action.groupHaystack());
        }
        index.rows.push_back(row);
    }
    return index;
}

} // namespace Features::Palette
