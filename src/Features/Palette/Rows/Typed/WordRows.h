#pragma once

#include "Features/Palette/Answers/WordLookup.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Palette {

// The rows of "define <word>" and "spell <word>" once the dictionary or the
// spell checker has answered: a definition (Return shows the word in the
// dictionary application), the word spelled right, or up to eight guesses,
// each copied by Return; a word nothing knows gives one row that cannot run.
class WordRows {
public:
    static constexpr int suggestionLimit = 8;
    static constexpr int subtitleCharacters = 300;

    // What was asked and what came back: the definition for a definition
    // request, the corrections (none: spelled right) for a spelling request.
    struct Answer {
        WordLookup::Request request;
        std::optional<QString> definition = {};
        std::optional<QStringList> corrections = {};
    };
    struct Actions {
        std::function<void(const QString& text)> copy;
        std::function<void(const QString& address)> openAddress;
    };

    static QList<Shell::Action> rows(const Answer& answer, const Actions& actions);

    // The definition on one line, cut after 300 user-perceived characters.
    static QString shortened(const QString& definition);
    // "dict://" and the word, percent-encoded as an address path is.
    static QString dictionaryAddress(const QString& word);

private:
    static QList<Shell::Action> definitionRows(const QString& word, const std::optional<QString>& definition,
                                               const Actions& actions);
    static QList<Shell::Action> spellingRows(const QString& word, const std::optional<QStringList>& corrections,
                                             const Actions& actions);
};

} // namespace Features::Palette
