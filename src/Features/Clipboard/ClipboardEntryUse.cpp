#include "Features/Clipboard/ClipboardEntryUse.h"

#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Clipboard {

ClipboardEntryUse::ClipboardEntryUse(ClipboardHistoryService& history, Paster& paster, const ClipboardSettings& settings,
                                     QString ownIdentifier)
    : m_history(history)
    , m_paster(paster)
    , m_settings(settings)
    , m_ownIdentifier(std::move(ownIdentifier))
{
}

bool ClipboardEntryUse::putBack(ClipboardHistoryService& history, Paster& paster, const ClipboardEntry& entry)
{
    const bool copied = paster.copy(entry.payload, history.store().images());
    // Our own copy: the monitor must not record it as a new entry.
    ClipboardMonitor& monitor = history.monitor();
    monitor.setLastChangeCount(monitor.pasteboard().changeCount());
    return copied;
}

bool ClipboardEntryUse::copy(const ClipboardEntry& entry)
{
    if (!putBack(m_history, m_paster, entry))
        return false;
    m_history.touch(entry.id);
    return true;
}

bool ClipboardEntryUse::pastesInto(const std::optional<Platform::FrontAppSnapshot>& previous) const
{
    if (!m_settings.pasteOnSelect() || !previous)
        return false;
    return previous->identifier.value_or(QString()) != m_ownIdentifier;
}

bool ClipboardEntryUse::useFromPanel(const ClipboardEntry& entry,
                                     const std::optional<Platform::FrontAppSnapshot>& previous,
                                     const std::function<void()>& hidePanel)
{
    if (!pastesInto(previous))
        return copy(entry);
    if (hidePanel)
        hidePanel();
    if (putBack(m_history, m_paster, entry)) {
        m_paster.pasteWhateverIsOnThePasteboard(previous->window);
        m_history.touch(entry.id);
    }
    return false;
}

} // namespace Features::Clipboard
