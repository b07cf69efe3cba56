#pragma once

#include <QString>

#include <optional>

namespace Platform::Linux {

// Reads what WordNet's `wn <word> -over` prints: for each part of speech an
// "Overview of noun run" line, then numbered senses "1. (18) run, tally --
// (gloss; "example")". The definition keeps each part of speech and the
// gloss of each sense:
//   noun
//   1. a score in baseball made by a runner touching all four bases safely
// Nothing when the output holds no sense.
class WordNetOverview {
public:
    static std::optional<QString> definition(const QString& output);
};

} // namespace Platform::Linux
