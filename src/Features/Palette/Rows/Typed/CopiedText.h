#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// The copied text a typed answer works on ("sha256" alone: the digest of
// what is copied). Where the clipboard's offer carries the text, or shows
// that no text is there, it is known at once; otherwise (a long text, one
// marked private, one nobody has read yet) it is read when first asked, on
// a queue of its own, as the pasteboard reads: with its deadline, and
// stopped at quit. Which way is settled once per change of the clipboard,
// so an answer never comes both at once and later. A text read is kept only
// until the next change or `cancel`. GUI thread.
class CopiedText {
public:
    using Deliver = std::function<void(const std::optional<QString>& text)>;

    explicit CopiedText(const Platform::Pasteboard& pasteboard);
    ~CopiedText();
    CopiedText(const CopiedText&) = delete;
    CopiedText& operator=(const CopiedText&) = delete;

    // The text, or that there is none, where that is known without asking
    // the clipboard's owner; nothing when it is to be read with `whenRead`.
    std::optional<std::optional<QString>> atOnce();
    // Gives `deliver` the text once read, at once when it has been; only
    // the latest `deliver` is told.
    void whenRead(Deliver deliver);
    // Tells nobody, and forgets the text read.
    void cancel();
    // A source's live search: where the query `asks` for the copied text
    // and it is to be read, its rows (`rowsOf` the text) go to `deliver`
    // once read; otherwise `deliver` is given none at once, and a query
    // that asks nothing forgets the text.
    void deliverLive(bool asks, std::function<Shell::PaletteSource::Rows(const std::optional<QString>&)> rowsOf,
                     Shell::PaletteSource::Deliver deliver);

private:
    void settle();

    const Platform::Pasteboard& m_pasteboard;
    // The change the way was settled for; none after a cancel.
    std::optional<qint64> m_changeCount;
    std::optional<std::optional<QString>> m_offered;
    std::optional<std::optional<QString>> m_read;
    bool m_reading = false;
    // Raised at every new change and cancel: a read of before is dropped.
    quint64 m_generation = 0;
    Deliver m_waiting;
    // Last, so that a read still running ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::Palette
