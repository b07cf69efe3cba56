#pragma once

#include "Platform/Desktop/Windows/FrontAppSnapshot.h"

#include <QString>

#include <functional>
#include <optional>

namespace Features::Clipboard {

class ClipboardHistoryService;
class ClipboardSettings;
class Paster;
struct ClipboardEntry;

// Using a history entry from outside the clipboard panel: putting it back
// on the clipboard as the application's own copy, which the monitor then
// does not record again, and pasting it into the application that was in
// front. GUI thread.
class ClipboardEntryUse {
public:
    ClipboardEntryUse(ClipboardHistoryService& history, Paster& paster, const ClipboardSettings& settings,
                      QString ownIdentifier);

    // Writes the entry's payload; false when nothing was written (its image
    // or every one of its files is gone).
    static bool putBack(ClipboardHistoryService& history, Paster& paster, const ClipboardEntry& entry);
    // Puts it back and marks it used; false when the copy failed.
    bool copy(const ClipboardEntry& entry);
    // The drop-down panel's use of an entry. With pasting on select and
    // another application in front when the panel opened: hides the panel,
    // puts the entry back and, when that worked, pastes it there (the paster
    // checks that window is still in front) and marks it used; false.
    // Otherwise copies it: true when it is now on the clipboard.
    bool useFromPanel(const ClipboardEntry& entry, const std::optional<Platform::FrontAppSnapshot>& previous,
                      const std::function<void()>& hidePanel);

private:
    bool pastesInto(const std::optional<Platform::FrontAppSnapshot>& previous) const;

    ClipboardHistoryService& m_history;
    Paster& m_paster;
    const ClipboardSettings& m_settings;
    QString m_ownIdentifier;
};

} // namespace Features::Clipboard
