#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

namespace Base {

// Splits a program's output into lines while it is read, until a test accepts
// a line or the byte cap is reached. Lines end at a line feed, which is not
// kept; empty lines are dropped; a last line without a line feed is never
// delivered.
class LineReader {
public:
    using Test = std::function<bool(const QByteArray& line)>;

    LineReader(qsizetype maxBytes, Test isDone);

    // Feeds one chunk; true when reading is to stop.
    bool take(const QByteArray& chunk);

    const QList<QByteArray>& lines() const { return m_lines; }
    bool done() const { return m_done; }
    qsizetype bytes() const { return m_bytes; }

private:
    QByteArray m_pending;
    QList<QByteArray> m_lines;
    qsizetype m_bytes = 0;
    bool m_done = false;
    qsizetype m_maxBytes;
    Test m_isDone;
};

} // namespace Base
