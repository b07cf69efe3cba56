#include "Features/Homebrew/HomebrewTranscript.h"

#include "Base/Text/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Features::Homebrew {

QString HomebrewTranscript::appended(QString transcript, const QString& text)
{
    transcript += text;
    // Characters never outnumber the UTF-16 units: most appends need no count.
    if (transcript.size() <= limit || Base::Graphemes::count(transcript) <= limit)
        return transcript;
    return lastCharacters(transcript, kept);
}

QString HomebrewTranscript::lastCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype taken = 0;
    qsizetype start = text.size();
    while (taken < count) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
        ++taken;
    }
    return text.mid(start);
}

} // namespace Features::Homebrew
