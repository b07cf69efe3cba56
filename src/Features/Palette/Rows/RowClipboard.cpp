#include "Features/Palette/Rows/RowClipboard.h"

#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Palette {

RowClipboard::RowClipboard(Platform::Pasteboard& pasteboard, std::function<void()> ownWriteMade)
    : m_pasteboard(pasteboard)
    , m_ownWriteMade(std::move(ownWriteMade))
{
}

void RowClipboard::copy(const QString& text) const
{
    m_pasteboard.writeText(text);
}

void RowClipboard::copySecret(const QString& text) const
{
    m_pasteboard.writeText(text, true);
    if (m_ownWriteMade)
        m_ownWriteMade();
}

std::optional<QString> RowClipboard::text() const
{
    // As offered at the last change: the typed rows ask as the person types.
    return m_pasteboard.offer().text;
}

} // namespace Features::Palette
