#include "Base/Text/Utf16Writer.h"

#include <algorithm>
#include <cstring>

namespace Base {

Utf16Writer::Utf16Writer(qsizetype expected)
{
    if (expected > 0)
        grow(expected);
}

void Utf16Writer::grow(qsizetype units)
{
    const qsizetype used = size();
    m_text.resize(std::max(used + units, 2 * m_text.size()));
    m_begin = reinterpret_cast<char16_t*>(m_text.data());
    m_at = m_begin + used;
    m_end = m_begin + m_text.size();
}

void Utf16Writer::append(QStringView text)
{
    // An empty view may have no data at all, which memcpy must not be given.
    if (text.isEmpty())
        return;
    makeRoom(text.size());
    std::memcpy(m_at, text.data(), size_t(text.size()) * sizeof(char16_t));
    m_at += text.size();
}

QString Utf16Writer::take()
{
    m_text.truncate(size());
    // The text may be kept a long while: room left well unused is given back.
    if (m_text.capacity() - m_text.size() > m_text.size() / 4 + 64)
        m_text.squeeze();
    m_begin = m_at = m_end = nullptr;
    return std::move(m_text);
}

} // namespace Base
