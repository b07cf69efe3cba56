#include "Features/Palette/Rows/Typed/CopiedText.h"

#include "Base/Threads/QueuedWork.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <utility>

namespace Features::Palette {

CopiedText::CopiedText(const Platform::Pasteboard& pasteboard)
    : m_pasteboard(pasteboard)
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.palette.copied-text")))
{
}

CopiedText::~CopiedText() = default;

void CopiedText::settle()
{
    const qint64 count = m_pasteboard.changeCount();
    if (m_changeCount == count)
        return;
    m_changeCount = count;
    ++m_generation;
    m_read.reset();
    m_reading = false;
    m_waiting = {};
    const Platform::PasteboardOffer offer = m_pasteboard.offer();
    if (offer.text)
        m_offered = offer.text;
    else if (!offer.types.isEmpty() && !offer.holdsText())
        m_offered = std::optional<QString>(); // a picture, files: no text at all
    else
        m_offered.reset();
}

std::optional<std::optional<QString>> CopiedText::atOnce()
{
    settle();
    return m_offered;
}

void CopiedText::whenRead(Deliver deliver)
{
    settle();
    if (m_read) {
        deliver(*m_read);
        return;
    }
    m_waiting = std::move(deliver);
    if (m_reading)
        return;
    m_reading = true;
    m_reads->run([&pasteboard = m_pasteboard] { return pasteboard.text(); },
                 [this, generation = m_generation](const std::optional<QString>& text) {
                     if (generation != m_generation)
                         return;
                     m_reading = false;
                     m_read = text;
                     if (Deliver waiting = std::exchange(m_waiting, {}))
                         waiting(text);
                 });
}

void CopiedText::cancel()
{
    ++m_generation;
    m_changeCount.reset();
    m_offered.reset();
    m_read.reset();
    m_reading = false;
    m_waiting = {};
}

void CopiedText::deliverLive(bool asks, std::function<Shell::PaletteSource::Rows(const std::optional<QString>&)> rowsOf,
                             Shell::PaletteSource::Deliver deliver)
{
    if (!asks)
        cancel();
    if (!asks || atOnce()) {
        deliver({}); // rows of an earlier read leave with it
        return;
    }
    whenRead([rowsOf = std::move(rowsOf), deliver = std::move(deliver)](const std::optional<QString>& text) {
        deliver(rowsOf(text));
    });
}

} // namespace Features::Palette
