#pragma once

#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswer.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QTimeZone;

namespace Features::Palette {

class RandomDraw;

// Any generator request answered: random ones from the draw, the rest from
// the time, the zone and, for a digest of the copied text, that text. Keeps
// nothing; every call makes new random values.
class GeneratorAnswerMaker {
public:
    static GeneratorAnswer answer(const Generator& request, RandomDraw& draw, const QDateTime& now,
        const QTimeZone& timeZone, const std::optional<QString>& copiedText);

    // Whether the request's answer is drawn at random (and so worth keeping
    // while the same request is typed).
    static bool isRandom(const Generator& request);
};

} // namespace Features::Palette
