#include "Base/Text/Utf8Once.h"

namespace Base {

namespace {

thread_local const Utf8Once* currentUtf8 = nullptr;

} // namespace

Utf8Once::Utf8Once(const QString& text) : m_text(text), m_outer(currentUtf8)
{
    currentUtf8 = this;
}

Utf8Once::~Utf8Once()
{
    currentUtf8 = m_outer;
}

const QByteArray& Utf8Once::bytes() const
{
    std::call_once(m_made, [this] { m_bytes = m_text.toUtf8(); });
    return m_bytes;
}

QByteArray Utf8Once::of(const QString& text)
{
    const Utf8Once* const shared = currentUtf8;
    if (shared && shared->m_text.constData() == text.constData() && shared->m_text.size() == text.size())
        return shared->bytes();
    return text.toUtf8();
}

Utf8Once::Here::Here(const Utf8Once& utf8) : m_outer(currentUtf8)
{
    currentUtf8 = &utf8;
}

Utf8Once::Here::~Here()
{
    currentUtf8 = m_outer;
}

} // namespace Base
