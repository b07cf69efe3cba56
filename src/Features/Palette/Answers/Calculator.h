#pragma once

#include <QSet>
#include <QString>

#include <variant>

namespace Features::Palette {

// Arithmetic typed into the palette: decides whether the text is a
// calculation, evaluates it, and gives a number with the texts to show and to
// copy, a one-sentence failure, or "not a calculation" so the palette tries
// its next engine. Pure; the function and constant tables are built once.
class Calculator {
public:
    struct Result {
        double value = 0;

        // "%.0f" for whole values below 1e15, else "%.12g"; never the
        // person's locale.
        QString plain() const;
        // The plain text with "," between groups of three integer digits.
        QString display() const;

        bool operator==(const Result& other) const { return value == other.value; }
    };

    struct Failed {
        QString message;
        bool operator==(const Failed&) const = default;
    };

    struct NotACalculation {
        bool operator==(const NotACalculation&) const = default;
    };

    using Outcome = std::variant<Result, Failed, NotACalculation>;

    static constexpr int maximumLength = 300;
    static constexpr int maximumDepth = 64;

    static Outcome evaluate(const QString& text);
    // The names of its functions and constants.
    static QSet<QString> names();
};

} // namespace Features::Palette
