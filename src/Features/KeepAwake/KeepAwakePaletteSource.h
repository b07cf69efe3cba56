#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::KeepAwake {

class KeepAwakeService;

// The power family: one row that keeps the computer awake for the stored
// length, or lets it sleep again while it is kept awake.
class KeepAwakePaletteSource : public Shell::PaletteSource {
public:
    explicit KeepAwakePaletteSource(KeepAwakeService& service);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    KeepAwakeService& m_service;
};

} // namespace Features::KeepAwake
