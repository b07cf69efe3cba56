#include "Features/Clipboard/ClipboardServices.h"

#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/LinkCleaner.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Clipboard {

ClipboardServices::ClipboardServices(Platform::Pasteboard& pasteboard, Clipboard::Paster& paster,
                                     ClipboardMonitor& monitor)
    : m_pasteboard(pasteboard)
    , m_paster(paster)
    , m_monitor(monitor)
{
}

bool ClipboardServices::pasteText(const QString& text)
{
    return m_paster.copyText(text) && m_paster.pasteWhateverIsOnThePasteboard(std::nullopt);
}

void ClipboardServices::typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed)
{
    m_paster.typeText(text, erased, std::move(typed));
}

void ClipboardServices::pressKey(int64_t virtualKey, int count, std::function<void()> pressed)
{
    m_paster.pressKey(virtualKey, count, std::move(pressed));
}

void ClipboardServices::wroteOwn()
{
    m_monitor.setLastChangeCount(m_pasteboard.changeCount());
}

QList<Shell::TextRewrites::Rewrite> ClipboardServices::rewrites() const
{
    QList<Rewrite> rewrites;
    for (const ClipboardTransform& transform : ClipboardTransform::allCases())
        rewrites.append({transform.rawValue(), transform.title(),
                         [transform](const QString& text) { return transform.apply(text); }});
    return rewrites;
}

std::optional<QString> ClipboardServices::cleanLink(const QString& link) const
{
    return LinkCleaner::clean(link);
}

} // namespace Features::Clipboard
