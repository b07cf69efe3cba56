#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Base {

// Finds one needle in many haystacks of bytes, with nothing prepared per
// search: blocks of 16 bytes are compared with the needle's first and last
// byte at once, and only places where both agree are compared whole. A
// keystroke's search of thousands of short texts spends its time reading
// them rather than setting up each search.
class SubstringScan {
public:
    explicit SubstringScan(QByteArray needle);

    // The first place in [from, to) where the needle begins, or null; an
    // empty needle is found at `from`.
    const char* find(const char* from, const char* to) const;
    bool isIn(QByteArrayView haystack) const
    {
        return find(haystack.data(), haystack.data() + haystack.size()) != nullptr;
    }

    const QByteArray& needle() const { return m_needle; }

private:
    QByteArray m_needle;
};

} // namespace Base
