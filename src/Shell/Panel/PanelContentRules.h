#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/MainWindow/MainDestination.h"

#include <QString>

#include <optional>

namespace Shell {

class PanelSectionDescriptions;

// The panel card's rules that do not need a widget to check: how tall its
// scrolling middle may grow, when that shows its scroll indicator, and what
// the footer's first row opens.
class PanelContentRules {
public:
    static constexpr int width = 340;

    // The usable height of the panel's screen less 190, kept within
    // 360...820; 610 without a screen.
    static int maximumMiddleHeight(std::optional<int> screenUsableHeight);
    // That, and no more than leaves the whole panel, `chromeHeight` above
    // and below its middle, inside the usable area: a small screen's panel
    // scrolls below its tray rather than reaching over it.
    static int fittingMiddleHeight(std::optional<int> screenUsableHeight, int chromeHeight);
    static bool showsScrollIndicator(int contentHeight, int maximumHeight) { return contentHeight > maximumHeight; }

    // The main-window page of the open section; none on the home page or
    // for a section without a page.
    static std::optional<MainDestination> mainWindowPage(const PanelSectionDescriptions& sections,
                                                         const std::optional<Core::PanelSection>& detail);
    static QString mainWindowRowTitle(const PanelSectionDescriptions& sections,
                                      const std::optional<Core::PanelSection>& detail);
};

} // namespace Shell
