#pragma once

#include "Shell/Palette/Action.h"

#include <vector>

namespace Features::Palette {

// What ranking one list of rows at every keystroke works out once for the
// list: the rows' places in id order and, side by side, what each row is
// scored on: the little a one-letter query needs, and copies of the search
// texts for longer ones. A short query can match every row, and reading
// arrays is far cheaper than visiting every row's own data.
struct ActionListIndex {
    // A row's search text as a one-letter query sees it.
    struct Text {
        quint64 characterBits = 0;
        quint64 wordStartBits = 0;
        quint64 wholeWordBits = 0;
        QChar first;
        bool isOneUnit = false;
        bool isTitle = false;
    };

    struct Row {
        quint64 characterBits = 0;
        // The one-letter words among those the row waits for.
        quint64 undemotingLetters = 0;
        int titleCharacters = 0;
        int scoreOffset = 0;
        // The row's search texts in `texts`; the group's follows them when the row has one.
        quint32 firstText = 0;
        quint32 textCount = 0;
        bool hasGroup = false;
        bool waitsForWords = false;
        bool cannotRun = false; // a requirement that Return does not meet
        bool matchesScatteredLetters = true;
        bool ranksItself = false; // scored by the row's own ranking
    };

    // A search text as a longer query sees it. Its code units lie in
    // `units`; when it has fewer than 64, where its words begin and end are
    // bit masks, so that a term is found in all its places at once.
    struct Span {
        quint64 characterBits = 0;
        quint64 wordStarts = 0; // bit i: a word begins at unit i
        quint64 wordEnds = 0;   // bit i: a word ends before unit i (i up to the size)
        quint32 offset = 0;
        quint32 size = 0;
        int characters = 0;
        bool isTitle = false;
        bool masked = false;
    };
    // Units read past a text's end by blocks of 16, so that the last text can
    // be read as the others are.
    static constexpr size_t unitPadding = 64;

    std::vector<qsizetype> idRanks; // each row's place when the rows are sorted by id
    std::vector<qsizetype> byID;    // the rows' positions in id order
    std::vector<Row> rows;
    std::vector<Text> texts;
    std::vector<Shell::ActionSearchText> searchTexts; // the texts `texts` describes, in its order
    std::vector<Span> spans;                          // the same texts again
    std::vector<char16_t> units;
    // Each row's words that lift its demotion, side by side.
    std::vector<QStringList> undemotingWords;
    // The rows that rank themselves, in order: scored at every query.
    std::vector<qsizetype> selfRanked;

    static ActionListIndex of(const QList<Shell::Action>& actions);
};

} // namespace Features::Palette
