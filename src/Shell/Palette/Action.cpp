#include "Shell/Palette/Action.h"

#include "Shell/Palette/WordBoundary.h"

#include <QTextBoundaryFinder>

namespace Shell {

namespace {

// Texts longer than a short title (clipboard entries, snippets, addresses)
// keep where their words begin, so that a keystroke looks at those places
// and not at every character.
constexpr qsizetype wordStartsFrom = 32;

constexpr int asciiLetterAndDigitBits = 62;

// Bits 0-25 a-z, 26-35 0-9, 36-61 A-Z, 62 any other ASCII, 63 beyond ASCII.
int characterBitIndex(char16_t unit)
{
    if (unit >= u'a' && unit <= u'z')
        return unit - u'a';
    if (unit >= u'0' && unit <= u'9')
        return 26 + unit - u'0';
    if (unit >= u'A' && unit <= u'Z')
        return 36 + unit - u'A';
    return unit < 0x80 ? 62 : 63;
}

ActionSearchText preparedSearchText(const QString& text)
{
    const QString form = Action::searchForm(text);
    ActionSearchText prepared{form, Action::characterCount(form), Action::characterBits(form)};
    if (!form.isEmpty())
        prepared.first = form.front();
    for (qsizetype i = 0; i < form.size(); ++i) {
        const int index = characterBitIndex(form.at(i).unicode());
        if (index >= asciiLetterAndDigitBits || !WordBoundary::beginsWord(form, i))
            continue;
        prepared.wordStartBits |= quint64(1) << index;
        if (WordBoundary::endsWord(form, i + 1))
            prepared.wholeWordBits |= quint64(1) << index;
    }
    if (form.size() > wordStartsFrom)
        prepared.wordStarts = WordBoundary::starts(form);
    return prepared;
}

} // namespace

Action::Action(ActionFields fields)
    : d(new Data)
{
    d->fields = std::move(fields);
    const ActionFields& made = d->fields;
    d->haystack.reserve(2 + made.keywords.size());
    d->haystack.append(preparedSearchText(made.title));
    if (made.subtitle)
        d->haystack.append(preparedSearchText(*made.subtitle));
    for (const QString& keyword : made.keywords)
        d->haystack.append(preparedSearchText(keyword));
    if (!made.group.isEmpty() && made.searchesGroup)
        d->groupHaystack = preparedSearchText(made.group);
    const QString& titleText = d->haystack.first().text;
    for (ActionSearchText& entry : d->haystack) {
        entry.isTitle = &entry == &d->haystack.first() || entry.text == titleText;
        d->characterBits |= entry.characterBits;
    }
    if (d->groupHaystack)
        d->characterBits |= d->groupHaystack->characterBits;
}

PaletteActionSummary Action::summary() const
{
    return {id(), title(), symbol(), iconPath(), requirement()};
}

QString Action::searchForm(const QString& text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

int Action::characterCount(const QString& text)
{
    // Plain ASCII without CR (CR LF is one character) has one character per
    // code unit; only the rest needs the boundary finder.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80 || c == QLatin1Char('\r')) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return int(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

quint64 Action::characterBits(const QString& text)
{
    quint64 bits = 0;
    for (QChar character : text)
        bits |= quint64(1) << characterBitIndex(character.unicode());
    return bits;
}

quint64 Action::letterBit(const QString& text)
{
    if (text.size() != 1)
        return 0;
    const int index = characterBitIndex(text.at(0).unicode());
    return index < asciiLetterAndDigitBits ? quint64(1) << index : 0;
}

} // namespace Shell
