#pragma once

#include <QString>
#include <QStringView>

namespace Base {

// Builds a long text unit by unit without a capacity check per unit: the
// writer makes room for a known number of units, then writes them through
// a plain pointer.
class Utf16Writer {
public:
    explicit Utf16Writer(qsizetype expected = 0);

    // Room for `units` more units; `put` may then be called that often.
    void makeRoom(qsizetype units)
    {
        if (m_end - m_at < units)
            grow(units);
    }
    void put(char16_t unit) { *m_at++ = unit; }
    // The write position itself, for loops that write ahead and move on only
    // by what they keep; they stay within the room made.
    char16_t* cursor() const { return m_at; }
    void moveTo(char16_t* at) { m_at = at; }
    void append(QStringView text);
    qsizetype size() const { return m_at - m_begin; }
    // Drops what was written after the first `size` units.
    void truncate(qsizetype size) { m_at = m_begin + size; }
    QString take();

private:
    void grow(qsizetype units);

    QString m_text;
    char16_t* m_begin = nullptr;
    char16_t* m_at = nullptr;
    char16_t* m_end = nullptr;
};

} // namespace Base
