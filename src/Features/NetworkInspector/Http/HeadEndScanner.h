#pragma once

#include <QByteArrayView>

#include <optional>

namespace Features::NetworkInspector {

// Where a head ends in a growing buffer, looking at each byte once: just past
// its first empty line (a line feed, a carriage return before it dropped),
// empty lines before its first line skipped. A head arriving in small pieces
// costs the reader one look per piece, not one over everything so far, and
// ends where it would end read whole. The end, once found, stays.
class HeadEndScanner {
public:
    // Whether the end was found in the bytes added since the last call;
    // `buffer` holds everything so far.
    bool grew(QByteArrayView buffer);
    // Just past the empty line that ends the head, once found.
    std::optional<qsizetype> end() const { return m_end; }

private:
    enum class Line { empty, carriageReturn, text };

    qsizetype m_scanned = 0;
    Line m_line = Line::empty;
    bool m_sawText = false;
    std::optional<qsizetype> m_end;
};

} // namespace Features::NetworkInspector
