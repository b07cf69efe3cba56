#pragma once

#include "Features/Palette/Answers/Generator.h"

#include <QString>
#include <QStringList>

#include <array>

namespace Features::Palette {

// Placeholder text from the Lorem ipsum passage. Deterministic: the same
// unit and count always give the same text.
class Lorem {
public:
    static const QStringList& words(); // the passage's 69 words, lower case
    static constexpr std::array<int, 8> sentenceLengths{8, 11, 6, 14, 9, 12, 7, 10};
    static constexpr std::array<int, 4> paragraphLengths{5, 4, 6, 3};

    // Empty for a count of 0 or less.
    static QString text(Generator::LoremUnit unit, int count);
};

} // namespace Features::Palette
