#include "Features/Palette/Rows/Typed/CalculatorSource.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

namespace Features::Palette {

namespace {

const QString calculatorID = QStringLiteral("command.calculate");
const QString calculatorSymbol = QStringLiteral("equal.circle");
const QString calculatorGroup = QStringLiteral("Calculator");

} // namespace

CalculatorSource::CalculatorSource(Platform::Pasteboard& pasteboard)
    : m_pasteboard(pasteboard)
{
}

std::optional<Shell::PaletteSource::Rows> CalculatorSource::answer(const QString& query)
{
    const Calculator::Outcome outcome = Calculator::evaluate(query);
    if (const auto* result = std::get_if<Calculator::Result>(&outcome))
        return Rows{resultRow(Base::trimmedOfSpacesAndTabs(query), *result, m_pasteboard)};
    if (const auto* failed = std::get_if<Calculator::Failed>(&outcome))
        return Rows{failureRow(Base::trimmedOfSpacesAndTabs(query), failed->message)};
    return std::nullopt;
}

Shell::Action CalculatorSource::resultRow(const QString& trimmed, const Calculator::Result& result,
                                          Platform::Pasteboard& pasteboard)
{
    const QString display = result.display();
    const QString plain = result.plain();
    return Shell::Action({.id = calculatorID,
                          .title = QStringLiteral("= ") + display,
                          .symbol = calculatorSymbol,
                          .group = calculatorGroup,
                          .run = Shell::TypedAnswer::copying(pasteboard, plain),
                          .subtitle = trimmed + QStringLiteral("   Return copies ") + plain,
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::typedAnswer,
                          .largeText = display});
}

Shell::Action CalculatorSource::failureRow(const QString& trimmed, const QString& message)
{
    return Shell::Action({.id = calculatorID,
                          .title = message,
                          .symbol = calculatorSymbol,
                          .group = calculatorGroup,
                          .subtitle = trimmed,
                          .requirement = QStringLiteral("No answer"),
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::typedAnswer});
}

} // namespace Features::Palette
