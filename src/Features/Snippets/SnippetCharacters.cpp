#include "Features/Snippets/SnippetCharacters.h"

#include <QTextBoundaryFinder>

namespace Features::Snippets {

qsizetype SnippetCharacters::count(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    while (finder.toNextBoundary() > 0)
        ++characters;
    return characters;
}

bool SnippetCharacters::isBoundary(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return position == 0 || position == text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

QString SnippetCharacters::lastCharacters(const QString& text, qsizetype characters)
{
    if (characters <= 0)
        return {};
    // Walk back from the end: cheaper than counting from the front for the
    // short tails this is asked for.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype start = text.size();
    for (qsizetype taken = 0; taken < characters && start > 0; ++taken)
        start = finder.toPreviousBoundary();
    return start <= 0 ? text : text.mid(start);
}

bool SnippetCharacters::beginsWithEquivalent(const QString& text, const QString& prefix)
{
    const QString composedText = text.normalized(QString::NormalizationForm_C);
    const QString composedPrefix = prefix.normalized(QString::NormalizationForm_C);
    return composedText.startsWith(composedPrefix) && isBoundary(composedText, composedPrefix.size());
}

bool SnippetCharacters::isEquivalent(const QString& first, const QString& second)
{
    return first.normalized(QString::NormalizationForm_C) == second.normalized(QString::NormalizationForm_C);
}

} // namespace Features::Snippets
