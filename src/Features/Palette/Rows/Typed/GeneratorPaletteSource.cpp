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
    , m_copied(m_collaborators.clipboard.pasteboard())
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

bool GeneratorPaletteSource::digestsCopiedText(const Generator& request)
{
    const Generator::Digest* digest = request.as<Generator::Digest>();
    return digest && !digest->text;
}

std::optional<Shell::PaletteSource::Rows> GeneratorPaletteSource::answer(const QString& query)
{
    // The reading of the first step, unless it did not see this query.
    const std::optional<Generator> asked = m_read && m_read->first == query ? m_read->second : read(query);
    if (!asked)
        return std::nullopt;
    if (!digestsCopiedText(*asked))
        return requestRows(*asked, Shell::PaletteWeights::typedAnswer);
    const std::optional<std::optional<QString>> offered = m_copied.atOnce();
    if (!offered)
        return Rows{}; // the rows come live, once the text is read
    return requestRows(*asked, Shell::PaletteWeights::typedAnswer, *offered);
}

bool GeneratorPaletteSource::blocksFallback(const QString& query) const
{
    const std::optional<Generator> asked = Generator::parse(query, m_collaborators.timeZone());
    return asked && digestsCopiedText(*asked) && !m_copied.atOnce();
}

void GeneratorPaletteSource::live(const QString& query, Deliver deliver)
{
    const std::optional<Generator> asked = Generator::parse(query, m_collaborators.timeZone());
    m_copied.deliverLive(
        asked && digestsCopiedText(*asked),
        [this, asked](const std::optional<QString>& copied) {
            return requestRows(*asked, Shell::PaletteWeights::typedAnswer, copied);
        },
        std::move(deliver));
}

void GeneratorPaletteSource::cancelLive()
{
    m_copied.cancel();
}

Shell::PaletteSource::Rows GeneratorPaletteSource::requestRows(const Generator& request, int offset,
                                                             const std::optional<QString>& copiedText)
{
    const GeneratorRows::Copy copy = [this](const QString& text, bool secret) { this->copy(text, secret); };
    const bool random = GeneratorAnswerMaker::isRandom(request);
    if (random && m_made && m_made->first == request)
        return GeneratorRows::rows(m_made->second, offset, copy);

    RandomDraw draw(m_collaborators.random);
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
