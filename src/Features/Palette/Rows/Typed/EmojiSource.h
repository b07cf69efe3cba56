#pragma once

#include "Features/Palette/Answers/EmojiIndex.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// Emoji found by name (":smile", "emoji heart"): up to 24 rows, best first.
// Where this program may type into other windows, Return types the
// character into the window that was in front; otherwise it copies it.
class EmojiSource : public Shell::PaletteSource {
public:
    using IsTrusted = std::function<bool()>;
    // Types the text into the window in front; empty where this build cannot.
    using Type = std::function<void(const QString&)>;

    EmojiSource(Platform::Pasteboard& pasteboard, IsTrusted isTrusted, Type type);

    std::optional<Rows> answer(const QString& query) override;

    // `type` is empty when the character is only copied.
    static Shell::Action row(const EmojiIndex::Emoji& emoji, int index, Platform::Pasteboard& pasteboard, const Type& type);

private:
    Platform::Pasteboard& m_pasteboard;
    IsTrusted m_isTrusted;
    Type m_type;
};

} // namespace Features::Palette
