#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <string>
#include <vector>

namespace Base {

// Where a large JSON document can be cut so that its pieces are read and
// printed side by side: after a comma, with the containers open there known.
// The bytes are scanned in stretches that need nothing from each other,
// then joined in order. What comes out is a guess made without reading the
// grammar; the reader of each piece checks it (a wrong guess only costs
// reading the document whole). Pure; any thread.
class JsonPieces {
public:
    struct Piece {
        qsizetype begin = 0; // 0, or just after a comma
        QByteArray open;     // '[' and '{' of the containers open at `begin`, outermost first
        bool operator==(const Piece&) const = default;
    };

    // What one stretch does to the open containers, in one of the two cases
    // its first byte may be in: outside a string or inside one.
    struct Effect {
        std::string closes; // openers of the containers it closes that were open before it, innermost first
        std::string opens;  // openers it leaves open, outermost first
        qsizetype firstComma = -1;
        std::string closesBeforeComma;
        std::string opensBeforeComma;
        bool mismatched = false; // a closer that is not its opener's, or nesting past the reader's limit
    };

    struct Stretch {
        Effect outside; // the stretch starts outside a string
        Effect inside;  // it starts inside one
        bool oddQuotes = false;
    };

    static Stretch scan(QByteArrayView document, qsizetype begin, qsizetype end);
    // The pieces the stretches cut the document into, in order: the first
    // starts at 0; one piece when it cannot be cut.
    static std::vector<Piece> join(const std::vector<Stretch>& stretches);
};

} // namespace Base
