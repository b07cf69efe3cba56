#include "Features/Palette/Rows/Typed/ConversionSource.h"

#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

namespace Features::Palette {

ConversionSource::ConversionSource(Platform::Pasteboard& pasteboard)
    : m_pasteboard(pasteboard)
{
}

std::optional<Shell::PaletteSource::Rows> ConversionSource::answer(const QString& query)
{
    if (const std::optional<UnitConversion::Answer> converted = UnitConversion::evaluate(query))
        return Rows{row(*converted, m_pasteboard)};
    return std::nullopt;
}

Shell::Action ConversionSource::row(const UnitConversion::Answer& answer, Platform::Pasteboard& pasteboard)
{
    const QString plain = answer.value.plain();
    const QString withUnit = answer.value.display() + QLatin1Char(' ') + answer.unitName;
    return Shell::Action({.id = QStringLiteral("command.convert"),
                          .title = QStringLiteral("= ") + withUnit,
                          .symbol = QStringLiteral("arrow.left.arrow.right"),
                          .group = QStringLiteral("Convert"),
                          .run = Shell::TypedAnswer::copying(pasteboard, plain),
                          .subtitle = answer.source + QStringLiteral("   Return copies ") + plain,
                          .remembers = false,
                          .scoreOffset = Shell::PaletteWeights::typedAnswer,
                          .alternate = Shell::ActionAlternate{
                              QStringLiteral("Copy with Unit"), QStringLiteral("arrow.right.circle"),
                              Shell::TypedAnswer::copying(pasteboard, plain + QLatin1Char(' ') + answer.unitName)},
                          .largeText = withUnit});
}

} // namespace Features::Palette
