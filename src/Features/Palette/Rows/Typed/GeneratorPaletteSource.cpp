#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"

#include "Features/Palette/Answers/GeneratorAnswerMaker.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Features/Palette/Rows/Typed/GeneratorRows.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

// Reads every query before any other step answers; never answers itself.
class GeneratorPaletteSource::RequestStep : public Shell::PaletteSource {
public:
    explicit RequestStep(GeneratorPaletteSource& owner) : m_owner(owner) {}

    std::optional<Rows> answer(const QString& query) override
    {
        m_owner.forgetUnless(m_owner.read(query));
        return std::nullopt;
    }

private:
    GeneratorPaletteSource& m_owner;
};

GeneratorPaletteSource::GeneratorPaletteSource(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
    , m_requestStep(std::make_unique<RequestStep>(*this))
{
}

GeneratorPaletteSource::~GeneratorPaletteSource() = default;

Shell::PaletteSource& GeneratorPaletteSource::requestStep()
{
    return *m_requestStep;
}

std::optional<Generator> GeneratorPaletteSource::read(const QString& query)
{
    m_read = std::pair{query, Generator::parse(query, m_collaborators.timeZone())};
    return m_read->second;
}

std::optional<Shell::PaletteSource::Rows> GeneratorPaletteSource::answer(const QString& query)
{
    // The reading of the first step, unless it did not see this query.
    const std::optional<Generator> asked = m_read && m_read->first == query ? m_read->second : read(query);
    if (!asked)
        return std::nullopt;
    return requestRows(*asked, Shell::PaletteWeights::typedAnswer);
}

Shell::PaletteSource::Rows GeneratorPaletteSource::requestRows(const Generator& request, int offset)
{
    const GeneratorRows::Copy copy = [this](const QString& text, bool secret) { this->copy(text, secret); };
    const bool random = GeneratorAnswerMaker::isRandom(request);
    if (random && m_made && m_made->first == request)
        return GeneratorRows::rows(m_made->second, offset, copy);

    RandomDraw draw(m_collaborators.random);
    const bool digestOfCopiedText = request.as<Generator::Digest>() && !request.as<Generator::Digest>()->text;
    const std::optional<QString> copiedText
        = digestOfCopiedText ? m_collaborators.clipboard.text() : std::optional<QString>();
    GeneratorAnswer made = GeneratorAnswerMaker::answer(
        request, draw, m_collaborators.now(), m_collaborators.timeZone(), copiedText);
    if (random)
        m_made = std::pair{request, made};
    return GeneratorRows::rows(made, offset, copy);
}

void GeneratorPaletteSource::forgetUnless(const std::optional<Generator>& request)
{
    if (m_made && (!request || m_made->first != *request))
        m_made.reset();
}

void GeneratorPaletteSource::copy(const QString& text, bool secret)
{
    if (secret)
        m_collaborators.clipboard.copySecret(text);
    else
        m_collaborators.clipboard.copy(text);
    m_made.reset();
}

} // namespace Features::Palette
