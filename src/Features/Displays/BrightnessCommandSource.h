#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Displays {

class DisplayBrightnessService;

// The typed "brightness 40": one row that sets every display whose
// brightness really changes (a backlight or DDC/CI) to that level.
class BrightnessCommandSource : public Shell::PaletteSource {
public:
    explicit BrightnessCommandSource(DisplayBrightnessService& service);

    std::optional<Rows> answer(const QString& query) override;

private:
    DisplayBrightnessService& m_service;
};

} // namespace Features::Displays
