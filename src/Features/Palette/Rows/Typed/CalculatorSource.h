#pragma once

#include "Features/Palette/Answers/Calculator.h"
#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// Arithmetic typed into the palette: one row with the result, whose Return
// copies the plain number, or one row with the calculator's message that
// cannot be run. Text that is no calculation passes on.
class CalculatorSource : public Shell::PaletteSource {
public:
    explicit CalculatorSource(Platform::Pasteboard& pasteboard);

    std::optional<Rows> answer(const QString& query) override;

    // `trimmed` is the query without spaces and tabs at its ends.
    static Shell::Action resultRow(const QString& trimmed, const Calculator::Result& result,
                                   Platform::Pasteboard& pasteboard);
    static Shell::Action failureRow(const QString& trimmed, const QString& message);

private:
    Platform::Pasteboard& m_pasteboard;
};

} // namespace Features::Palette
