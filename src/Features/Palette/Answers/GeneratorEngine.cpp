#include "Features/Palette/Answers/GeneratorEngine.h"

#include "Features/Palette/Answers/GeneratorAnswers.h"

#include <QTimeZone>

namespace Features::Palette {

std::optional<GeneratorEngine::Reply> GeneratorEngine::answer(
    const QString& query, const QDateTime& now, const QTimeZone& timeZone)
{
    auto request = Generator::parse(query, timeZone);
    if (!request)
        return std::nullopt;
    Reply reply{*request, std::nullopt};
    if (const auto* number = request->as<Generator::InBases>())
        reply.answer = GeneratorAnswers::baseAnswer(number->value, number->target);
    else if (const auto* time = request->as<Generator::Now>())
        reply.answer = GeneratorAnswers::nowAnswer(time->format, now, timeZone);
    else if (const auto* days = request->as<Generator::Days>())
        reply.answer = GeneratorAnswers::daysAnswer(days->question, now, timeZone);
    else if (const auto* range = request->as<Generator::NetworkRange>())
        reply.answer = range->network.answer();
    return reply;
}

} // namespace Features::Palette
