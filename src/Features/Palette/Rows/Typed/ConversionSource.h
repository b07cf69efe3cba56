#pragma once

#include "Features/Palette/Answers/UnitConversion.h"
#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// A unit conversion typed into the palette ("5 km to mi"): one row whose
// Return copies the plain number and whose alternate copies it with the unit.
class ConversionSource : public Shell::PaletteSource {
public:
    explicit ConversionSource(Platform::Pasteboard& pasteboard);

    std::optional<Rows> answer(const QString& query) override;

    static Shell::Action row(const UnitConversion::Answer& answer, Platform::Pasteboard& pasteboard);

private:
    Platform::Pasteboard& m_pasteboard;
};

} // namespace Features::Palette
