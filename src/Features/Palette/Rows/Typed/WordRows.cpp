#include "Features/Palette/Rows/Typed/WordRows.h"

#include "Shell/Palette/PaletteWeights.h"

#include <QTextBoundaryFinder>
#include <QUrl>

namespace Features::Palette {

namespace {

const QString wordRowCopiesIt = QStringLiteral("Return copies it");

Shell::ActionFields wordRowFields(const QString& id, const QString& title, const char* symbol, const char* group)
{
    return {.id = id,
            .title = title,
            .symbol = QString::fromLatin1(symbol),
            .group = QString::fromLatin1(group),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer};
}

Shell::Action wordCopyingRow(Shell::ActionFields fields, const QString& text, const WordRows::Actions& actions)
{
    fields.subtitle = wordRowCopiesIt;
    fields.run = [copy = actions.copy, text] { copy(text); };
    return Shell::Action(std::move(fields));
}

} // namespace

QList<Shell::Action> WordRows::rows(const Answer& answer, const Actions& actions)
{
    const QString& word = answer.request.text;
    if (answer.request.kind == WordLookup::Request::Kind::define)
        return definitionRows(word, answer.definition, actions);
    return spellingRows(word, answer.corrections, actions);
}

QList<Shell::Action> WordRows::definitionRows(const QString& word, const std::optional<QString>& definition,
                                              const Actions& actions)
{
    const QString id = QStringLiteral("word.define");
    if (!definition) {
        Shell::ActionFields fields =
            wordRowFields(id, QStringLiteral("No definition for ") + word, "character.book.closed", "Dictionary");
        fields.requirement = QStringLiteral("Not in this computer's dictionaries");
        return {Shell::Action(std::move(fields))};
    }
    Shell::ActionFields fields = wordRowFields(id, word, "character.book.closed", "Dictionary");
    fields.subtitle = shortened(*definition);
    fields.run = [open = actions.openAddress, address = dictionaryAddress(word)] { open(address); };
    fields.alternate = Shell::ActionAlternate{QStringLiteral("Copy the Definition"), QStringLiteral("arrow.right.circle"),
                                              [copy = actions.copy, text = *definition] { copy(text); }};
    fields.largeText = word;
    return {Shell::Action(std::move(fields))};
}

QList<Shell::Action> WordRows::spellingRows(const QString& word, const std::optional<QStringList>& corrections,
                                            const Actions& actions)
{
    if (!corrections) {
        return {wordCopyingRow(
            wordRowFields(QStringLiteral("word.spell"), word + QStringLiteral(" is spelled correctly"),
                          "checkmark.circle", "Spelling"),
            word, actions)};
    }
    if (corrections->isEmpty()) {
        Shell::ActionFields fields = wordRowFields(QStringLiteral("word.spell"),
                                                   QStringLiteral("No suggestions for ") + word, "textformat.abc",
                                                   "Spelling");
        fields.requirement = QStringLiteral("Not a word this computer knows");
        return {Shell::Action(std::move(fields))};
    }
    QList<Shell::Action> rows;
    for (int i = 0; i < corrections->size() && i < suggestionLimit; ++i) {
        const QString& suggestion = corrections->at(i);
        Shell::ActionFields fields =
            wordRowFields(QStringLiteral("word.spell.%1").arg(i), suggestion, "textformat.abc", "Spelling");
        fields.scoreOffset = Shell::PaletteWeights::answerRow(i);
        rows.append(wordCopyingRow(std::move(fields), suggestion, actions));
    }
    return rows;
}

QString WordRows::shortened(const QString& definition)
{
    QString line = definition;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    int count = 0;
    while (graphemes.toNextBoundary() >= 0) {
        if (++count == subtitleCharacters)
            return line.left(graphemes.position());
    }
    return line;
}

QString WordRows::dictionaryAddress(const QString& word)
{
    // The characters an address path may hold stay as they are.
    return QStringLiteral("dict://") + QString::fromLatin1(QUrl::toPercentEncoding(word, "!$&'()*+,;=:@/"));
}

} // namespace Features::Palette
