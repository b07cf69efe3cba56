#include "FuzzTarget.h"

#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswerMaker.h"
#include "Features/Palette/Answers/GeneratorAnswers.h"
#include "Features/Palette/Answers/HttpStatus.h"
#include "Features/Palette/Answers/Lorem.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Platform/Random/RandomSource.h"

#include <QTimeZone>

namespace {

// Words that repeat, so a run replays the same.
class CountingRandomSource : public Platform::RandomSource {
public:
    uint64_t nextWord() override { return m_next += 0x9E3779B97F4A7C15ull; }

private:
    uint64_t m_next = 0;
};

} // namespace

// A typed query read as a generator request, and answered as the palette's
// rows ask.
TESSARY_FUZZ_TARGET(GeneratorRequests)
{
    using namespace Features::Palette;
    const QString query = QString::fromUtf8(fuzzBytes(data, size));
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1804257015, QTimeZone::utc());
    for (const QTimeZone& zone : {QTimeZone::utc(), QTimeZone(-9 * 3600)}) {
        const std::optional<Generator> parsed = Generator::parse(query, zone);
        if (!parsed)
            continue;
        const Generator& request = *parsed;
        CountingRandomSource words;
        Features::Palette::RandomDraw draw(words);
        GeneratorAnswerMaker::answer(request, draw, now, zone, query);
        if (const auto* mode = request.as<Generator::Permissions>()) {
            mode->mode.symbolic();
            mode->mode.explanation();
        } else if (const auto* placeholder = request.as<Generator::Placeholder>()) {
            Lorem::text(placeholder->unit, placeholder->count);
        } else if (const auto* status = request.as<Generator::HttpCode>()) {
            HttpStatus::table().value(status->code);
        } else if (const auto* digest = request.as<Generator::Digest>()) {
            GeneratorAnswers::digest(digest->kind, digest->text.value_or(QString()));
        }
    }
    return 0;
}
