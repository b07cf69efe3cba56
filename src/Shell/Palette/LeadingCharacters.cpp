#include "Shell/Palette/LeadingCharacters.h"

#include <QTextBoundaryFinder>

namespace Shell {

namespace {

// The offset after `characters` characters of `text`, or -1 when it has no
// more than that.
qsizetype offsetAfterCharacters(const QString& text, qsizetype characters)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype position = 0;
    while ((position = finder.toNextBoundary()) != -1) {
        if (++count == characters)
            return position < text.size() ? position : -1;
    }
    return -1;
}

} // namespace

QString LeadingCharacters::of(const QString& text, qsizetype characters)
{
    // Every character takes at least one UTF-16 unit.
    if (text.size() <= characters)
        return text;
    if (characters <= 0)
        return {};
    // A window well past the cut finds the same boundaries as the whole
    // text, without breaking a text of megabytes into characters; its last
    // character may be cut short, so a cut there asks the whole text.
    const qsizetype window = characters * 4 + 64;
    if (text.size() > window) {
        const QString start = text.left(window);
        const qsizetype cut = offsetAfterCharacters(start, characters);
        if (cut != -1 && cut < window - 16)
            return text.left(cut);
    }
    const qsizetype cut = offsetAfterCharacters(text, characters);
    return cut == -1 ? text : text.left(cut);
}

} // namespace Shell
