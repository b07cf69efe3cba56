#include "Features/Scripts/ArgumentSplitter.h"

#include <QTextBoundaryFinder>

namespace Features::Scripts {

namespace {

struct SplitState {
    QStringList words;
    QString word;
    QChar quote; // null outside quotes
    bool escaping = false;
    bool escapedInDoubleQuotes = false;
    bool inWord = false;

    void take(QStringView c)
    {
        if (escaping) {
            if (escapedInDoubleQuotes && c != u"\"" && c != u"\\")
                word.append(u'\\');
            word.append(c);
            escaping = escapedInDoubleQuotes = false;
        } else if (quote == u'\'') {
            if (c == u"'")
                quote = {};
            else
                word.append(c);
        } else if (quote == u'"') {
            if (c == u"\"")
                quote = {};
            else if (c == u"\\")
                escaping = escapedInDoubleQuotes = true;
            else
                word.append(c);
        } else if (c.first().isSpace()) {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            inWord = true;
            if (c == u"'" || c == u"\"")
                quote = c.first();
            else if (c == u"\\")
                escaping = true;
            else
                word.append(c);
        }
    }
};

} // namespace

ArgumentSplitter::Split ArgumentSplitter::split(const QString& text)
{
    SplitState state;
    // A reader's characters: a carriage return and line feed are one, and a
    // backslash escapes a letter with its accents whole.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        state.take(QStringView(text).sliced(start, end - start));
        start = end;
    }
    if (!state.quote.isNull())
        return Failure{Failure::Kind::unclosedQuote, state.quote};
    if (state.escaping)
        return Failure{Failure::Kind::trailingBackslash};
    if (state.inWord)
        state.words.append(state.word);
    return state.words;
}

} // namespace Features::Scripts
