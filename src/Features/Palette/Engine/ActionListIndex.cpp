#include "Features/Palette/Engine/ActionListIndex.h"

#include "Features/Palette/Engine/ActionMatcher.h"
#include "Shell/Palette/WordBoundary.h"

namespace Features::Palette {

namespace {

ActionListIndex::Text letterText(const Shell::ActionSearchText& entry)
{
    return {entry.characterBits, entry.wordStartBits, entry.wholeWordBits,
            entry.first,         entry.text.size() == 1, entry.isTitle};
}

ActionListIndex::Span spanOf(const Shell::ActionSearchText& entry, std::vector<char16_t>& units)
{
    const QString& text = entry.text;
    ActionListIndex::Span span{.characterBits = entry.characterBits,
                               .offset = quint32(units.size()),
                               .size = quint32(text.size()),
                               .characters = entry.characters,
                               .isTitle = entry.isTitle,
                               .masked = text.size() < 64};
    units.insert(units.end(), reinterpret_cast<const char16_t*>(text.constData()),
                 reinterpret_cast<const char16_t*>(text.constData()) + text.size());
    if (!span.masked)
        return span;
    // Plain ASCII, as most texts are: a word is a run of letters and digits.
    quint64 wordUnits = 0;
    bool ascii = true;
    for (qsizetype at = 0; at < text.size() && ascii; ++at) {
        const char16_t unit = text.at(at).unicode();
        ascii = unit < 0x80;
        if ((unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'))
            wordUnits |= quint64(1) << at;
    }
    if (ascii) {
        const quint64 inText = (quint64(1) << text.size()) - 1;
        span.wordStarts = ~(wordUnits << 1) & inText;
        span.wordEnds = ((~wordUnits & inText) | (quint64(1) << text.size())) & ~quint64(1);
        return span;
    }
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (Shell::WordBoundary::beginsWord(text, at))
            span.wordStarts |= quint64(1) << at;
    }
    for (qsizetype end = 1; end <= text.size(); ++end) {
        if (Shell::WordBoundary::endsWord(text, end))
            span.wordEnds |= quint64(1) << end;
    }
    return span;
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
    index.spans.reserve(textCount);
    size_t unitCount = ActionListIndex::unitPadding;
    for (const Shell::Action& action : actions) {
        for (const Shell::ActionSearchText& entry : action.haystack())
            unitCount += size_t(entry.text.size());
        if (action.groupHaystack())
            unitCount += size_t(action.groupHaystack()->text.size());
    }
    index.units.reserve(unitCount);
    index.undemotingWords.reserve(size_t(actions.size()));
    for (const Shell::Action& action : actions) {
        Row row{.characterBits = action.characterBits(),
                .titleCharacters = action.haystack().isEmpty() ? 0 : action.haystack().first().characters,
                .scoreOffset = action.scoreOffset(),
                .firstText = quint32(index.texts.size()),
                .textCount = quint32(action.haystack().size()),
                .hasGroup = action.groupHaystack().has_value(),
                .waitsForWords = !action.demotedUnlessTyped().isEmpty(),
                .cannotRun = action.cannotRun(),
                .matchesScatteredLetters = action.matchesScatteredLetters(),
                .ranksItself = bool(action.ranking())};
        if (row.ranksItself)
            index.selfRanked.push_back(qsizetype(index.rows.size()));
        for (const QString& word : action.demotedUnlessTyped())
            row.undemotingLetters |= Shell::Action::letterBit(word);
        for (const Shell::ActionSearchText& entry : action.haystack()) {
            index.texts.push_back(letterText(entry));
            index.searchTexts.push_back(entry);
            index.spans.push_back(spanOf(entry, index.units));
        }
        if (action.groupHaystack()) {
            index.texts.push_back(letterText(*action.groupHaystack()));
            index.searchTexts.push_back(*action.groupHaystack());
            index.spans.push_back(spanOf(*action.groupHaystack(), index.units));
        }
        index.undemotingWords.push_back(action.demotedUnlessTyped());
        index.rows.push_back(row);
    }
    index.units.resize(index.units.size() + unitPadding, u'\0');
    return index;
}

} // namespace Features::Palette
