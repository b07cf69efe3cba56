#pragma once

#include "Features/Palette/Answers/Calculator.h"

#include <QString>

#include <optional>

namespace Features::Palette {

// Amount, unit, separator, unit ("5 km to mi"): converts between units of one
// kind from its own factor tables, rounded to six significant digits. Tried
// only after the calculator said the text is not a calculation. Pure; the
// tables are built once.
class UnitConversion {
public:
    struct Answer {
        Calculator::Result value; // the converted amount after rounding
        QString unitName;         // the target unit as shown ("mi")
        QString source;           // the query, trimmed of spaces and tabs

        bool operator==(const Answer&) const = default;
    };

    static constexpr int maximumLength = 80;

    static std::optional<Answer> evaluate(const QString& text);
};

} // namespace Features::Palette
