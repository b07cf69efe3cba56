#include "Features/Clipboard/ClipboardRowTexts.h"

#include "Features/Clipboard/ClipboardEntry.h"

namespace Features::Clipboard {

namespace {

// More than any list shows; past it the kept texts start again.
constexpr qsizetype mostKeptRowTexts = 4096;

} // namespace

ClipboardRowTexts::Texts ClipboardRowTexts::of(const ClipboardEntry& entry)
{
    const QString* text = entry.payload.textValue();
    if (!text)
        return {entry.preview(), entry.sizeDescription()};
    const auto kept = m_kept.constFind(entry.id);
    // An entry changed in place (a transform) keeps its id.
    if (kept != m_kept.cend() && kept->text == *text)
        return kept->texts;
    if (m_kept.size() >= mostKeptRowTexts)
        m_kept.clear();
    ++m_workedOut;
    Texts texts{entry.preview(), entry.sizeDescription()};
    m_kept.insert(entry.id, {*text, texts});
    return texts;
}

} // namespace Features::Clipboard
