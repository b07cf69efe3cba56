#include "Features/Palette/Engine/Action.h"

#include "Features/Palette/Engine/ActionMatcher.h"

#include <QTextBoundaryFinder>

namespace Features::Palette {

namespace {

// Texts longer than a short title (clipboard entries, snippets, addresses)
// keep where their words begin, so that a keystroke looks at those places
// and not at every character.
constexpr qsizetype wordStartsFrom = 32;

ActionSearchText preparedSearchText(const QString& text)
{
    const QString form = Action::searchForm(text);
    return {form, Action::characterCount(form), Action::characterBits(form),
            form.size() > wordStartsFrom ? ActionMatcher::wordStarts(form) : QList<qsizetype>()};
}

} // namespace

Action::Action(ActionFields fields)
    : ActionFields(std::move(fields))
{
    m_haystack.reserve(2 + keywords.size());
    m_haystack.append(preparedSearchText(title));
    if (subtitle)
        m_haystack.append(preparedSearchText(*subtitle));
    for (const QString& keyword : std::as_const(keywords))
        m_haystack.append(preparedSearchText(keyword));
    if (!group.isEmpty())
        m_groupHaystack = preparedSearchText(group);
    for (const ActionSearchText& entry : std::as_const(m_haystack))
        m_characterBits |= entry.characterBits;
    if (m_groupHaystack)
        m_characterBits |= m_groupHaystack->characterBits;
}

Shell::PaletteActionSummary Action::summary() const
{
    return {id, title, symbol, iconPath, requirement};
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
    constexpr quint64 otherASCII = quint64(1) << 62;
    constexpr quint64 beyondASCII = quint64(1) << 63;
    quint64 bits = 0;
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit >= u'a' && unit <= u'z')
            bits |= quint64(1) << (unit - u'a');
        else if (unit >= u'0' && unit <= u'9')
            bits |= quint64(1) << (26 + unit - u'0');
        else if (unit >= u'A' && unit <= u'Z')
            bits |= quint64(1) << (36 + unit - u'A');
        else
            bits |= unit < 0x80 ? otherASCII : beyondASCII;
    }
    return bits;
}

} // namespace Features::Palette
