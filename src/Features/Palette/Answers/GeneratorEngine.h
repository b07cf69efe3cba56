#pragma once

#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswer.h"

#include <QDateTime>

#include <optional>

class QTimeZone;

namespace Features::Palette {

// The generator engine as the palette calls it on every keystroke: the query
// read as a request and, where the answer needs no random value, no copied
// text and no row text of the palette's own (numbers in bases, the current
// time, day counts, networks), that answer.
class GeneratorEngine {
public:
    struct Reply {
        Generator request;
        std::optional<GeneratorAnswer> answer;
    };

    // None when the query is not a generator request.
    static std::optional<Reply> answer(const QString& query, const QDateTime& now, const QTimeZone& timeZone);
};

} // namespace Features::Palette
