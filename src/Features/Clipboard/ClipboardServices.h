#pragma once

#include "Shell/Services/OwnClipboardWrites.h"
#include "Shell/Services/TextPasting.h"
#include "Shell/Services/TextRewrites.h"

namespace Platform {
class Pasteboard;
}

namespace Features::Clipboard {

class ClipboardMonitor;
class Paster;

// What the clipboard feature provides to the others: pasting, the history
// told of their own writes, and its rewrites and link cleaner.
class ClipboardServices final : public Shell::TextPasting, public Shell::OwnClipboardWrites, public Shell::TextRewrites {
public:
    ClipboardServices(Platform::Pasteboard& pasteboard, Clipboard::Paster& paster, ClipboardMonitor& monitor);

    bool pasteText(const QString& text) override;
    void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed) override;
    void pressKey(int64_t virtualKey, int count, std::function<void()> pressed) override;
    void wroteOwn() override;
    QList<Rewrite> rewrites() const override;
    std::optional<QString> cleanLink(const QString& link) const override;

private:
    Platform::Pasteboard& m_pasteboard;
    Clipboard::Paster& m_paster;
    ClipboardMonitor& m_monitor;
};

} // namespace Features::Clipboard
