#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// How the palette's answer rows copy: the clipboard is replaced by a plain
// string. A secret also carries the markers clipboard managers skip, and the
// clipboard history is told the change is its own, so it records nothing.
class RowClipboard {
public:
    // `ownWriteMade` runs right after a secret is written; empty in tests
    // without a history.
    explicit RowClipboard(Platform::Pasteboard& pasteboard, std::function<void()> ownWriteMade = {});

    void copy(const QString& text) const;
    void copySecret(const QString& text) const;
    // The plain string on the clipboard as offered at its last change,
    // asking its owner nothing; none when there is none, or the copy is
    // marked private.
    std::optional<QString> text() const;
    const Platform::Pasteboard& pasteboard() const { return m_pasteboard; }

private:
    Platform::Pasteboard& m_pasteboard;
    std::function<void()> m_ownWriteMade;
};

} // namespace Features::Palette
