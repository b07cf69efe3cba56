#pragma once

#include <QString>
#include <QStringView>

#include <utility>

namespace Base {

// Builds a long text unit by unit without a capacity check per unit: the
// writer makes room for a known number of units, then writes them through
// a plain pointer.
class Utf16Writer {
public:
    explicit Utf16Writer(qsizetype expected = 0);
    // Moved whole, with its place in the text; never copied, since a copy
    // would write into the text both share.
    Utf16Writer(Utf16Writer&& other) noexcept { *this = std::move(other); }
    Utf16Writer& operator=(Utf16Writer&& other) noexcept
    {
        m_text = std::exchange(other.m_text, QString());
        m_begin = std::exchange(other.m_begin, nullptr);
        m_at = std::exchange(other.m_at, nullptr);
        m_end = std::exchange(other.m_end, nullptr);
        return *this;
    }
    Utf16Writer(const Utf16Writer&) = delete;
    Utf16Writer& operator=(const Utf16Writer&) = delete;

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
    QStringView written() const { return QStringView(m_begin, size()); }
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
