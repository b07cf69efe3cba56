#pragma once

#include "Shell/Controls/ControlGroup.h"
#include "Shell/Palette/PaletteSource.h"

#include <QList>

#include <functional>

namespace Features::Palette {

// A row for every switch the palette offers, at each opening, found only by
// typing. Return flips the switch as it is then, not as the row read it:
// a switch changed since the palette opened is not put back.
class ControlsPaletteSource : public Shell::PaletteSource {
public:
    using Groups = std::function<QList<Shell::ControlGroup>()>;

    explicit ControlsPaletteSource(Groups groups);

    Rows rows(const Shell::PaletteOpening& opening) override;

    static Shell::Action row(const Shell::ControlGroup& group, const Shell::Control& control);

private:
    Groups m_groups;
};

} // namespace Features::Palette
