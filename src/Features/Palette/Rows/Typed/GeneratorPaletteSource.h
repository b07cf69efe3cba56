#pragma once

#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswer.h"
#include "Features/Palette/Rows/AnswerSourceCollaborators.h"
#include "Features/Palette/Rows/Typed/CopiedText.h"
#include "Shell/Palette/PaletteSource.h"

#include <memory>
#include <optional>
#include <utility>

namespace Features::Palette {

// The generator rows of a typed query. It has two places in the answer
// order: `requestStep()` goes first and only reads the query, forgetting the
// kept random answer unless the query still asks for the same thing; this
// source answers later, at its own step. A random answer (password, token,
// identifiers, dice...) is kept while the same request is typed, so the value
// on screen holds still, and is made anew once copied. Kept in memory only.
// A digest of the copied text takes it from what the clipboard offered at
// its last change, else reads it on a queue, the rows then coming live.
class GeneratorPaletteSource : public Shell::PaletteSource {
public:
    using Collaborators = AnswerSourceCollaborators;

    explicit GeneratorPaletteSource(Collaborators collaborators);
    ~GeneratorPaletteSource() override;

    Shell::PaletteSource& requestStep();
    std::optional<Rows> answer(const QString& query) override;
    // No web searches while the copied text is read.
    bool blocksFallback(const QString& query) const override;
    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

    // The rows of one request, from the kept answer where there is one;
    // `copiedText` for a digest without text.
    Rows requestRows(const Generator& request, int offset, const std::optional<QString>& copiedText = std::nullopt);
    // Empties the kept answer unless it was made for exactly this request.
    void forgetUnless(const std::optional<Generator>& request);

private:
    class RequestStep;

    std::optional<Generator> read(const QString& query);
    void copy(const QString& text, bool secret);
    static bool digestsCopiedText(const Generator& request);

    Collaborators m_collaborators;
    std::unique_ptr<RequestStep> m_requestStep;
    // The query step 0 read last and what it made of it.
    std::optional<std::pair<QString, std::optional<Generator>>> m_read;
    std::optional<std::pair<Generator, GeneratorAnswer>> m_made;
    mutable CopiedText m_copied;
};

} // namespace Features::Palette
