#pragma once

#include "Features/Palette/Rows/AnswerSourceCollaborators.h"
#include "Shell/Palette/PaletteSource.h"

namespace Features::Palette {

// The developer-tool rows of a typed query: a token, a Unix time, a date, a
// digest, a colour, "now" or "uuid". Reads the clock, the locale and zone at
// each query, the clipboard only for a digest without text.
class DevToolPaletteSource : public Shell::PaletteSource {
public:
    using Collaborators = AnswerSourceCollaborators;

    explicit DevToolPaletteSource(Collaborators collaborators);

    std::optional<Rows> answer(const QString& query) override;

private:
    Collaborators m_collaborators;
};

} // namespace Features::Palette
