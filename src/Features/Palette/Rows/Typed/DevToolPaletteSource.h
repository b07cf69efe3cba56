#pragma once

#include "Features/Palette/Rows/AnswerSourceCollaborators.h"
#include "Features/Palette/Rows/Typed/CopiedText.h"
#include "Shell/Palette/PaletteSource.h"

namespace Features::Palette {

class DevTool;

// The developer-tool rows of a typed query: a token, a Unix time, a date, a
// digest, a colour, "now" or "uuid". Reads the clock, the locale and zone at
// each query, the clipboard only for a digest without text: from what it
// offered at its last change, else read on a queue, the row then coming
// live.
class DevToolPaletteSource : public Shell::PaletteSource {
public:
    using Collaborators = AnswerSourceCollaborators;

    explicit DevToolPaletteSource(Collaborators collaborators);

    std::optional<Rows> answer(const QString& query) override;
    // No web searches while the copied text is read.
    bool blocksFallback(const QString& query) const override;
    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

private:
    // A digest of the copied text is asked for.
    std::optional<DevTool> digestOfCopiedText(const QString& query) const;
    Rows toolRows(const DevTool& tool, const std::optional<QString>& copied) const;

    Collaborators m_collaborators;
    // Written by `answer`, which the model asks before `live`.
    mutable CopiedText m_copied;
    bool m_copiedComesLive = false;
};

} // namespace Features::Palette
