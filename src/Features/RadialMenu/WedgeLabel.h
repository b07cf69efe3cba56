#pragma once

#include <QString>

#include <functional>

namespace Features::RadialMenu {

// A wedge's label on one line within its width. The stored labels are cut at
// 14 characters, which the desktop's usual sans type draws wider than eight
// wedges allow, so a label that does not fit ends after its last whole word
// that does, unless that drops much more than a cut between characters would.
struct WedgeLabel {
    using WidthOf = std::function<double(const QString&)>;

    static QString fitted(const QString& label, double width, const WidthOf& widthOf);
};

} // namespace Features::RadialMenu
