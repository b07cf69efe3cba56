#include "Shell/Panel/PanelContentRules.h"

#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/PanelPlacement.h"

#include <algorithm>

namespace Shell {

int PanelContentRules::maximumMiddleHeight(std::optional<int> screenUsableHeight)
{
    if (!screenUsableHeight)
        return 610;
    return std::clamp(*screenUsableHeight - 190, 360, 820);
}

int PanelContentRules::fittingMiddleHeight(std::optional<int> screenUsableHeight, int chromeHeight)
{
    const int rule = maximumMiddleHeight(screenUsableHeight);
    if (!screenUsableHeight)
        return rule;
    const int room = PanelPlacement::tallestPanel(*screenUsableHeight) - chromeHeight;
    return std::max(0, std::min(rule, room));
}

std::optional<MainDestination> PanelContentRules::mainWindowPage(const PanelSectionDescriptions& sections,
                                                                 const std::optional<Core::PanelSection>& detail)
{
    return detail ? sections.page(*detail) : std::nullopt;
}

QString PanelContentRules::mainWindowRowTitle(const PanelSectionDescriptions& sections,
                                              const std::optional<Core::PanelSection>& detail)
{
    if (const std::optional<MainDestination> page = mainWindowPage(sections, detail))
        return QStringLiteral("Open ") + MainDestinations::title(*page);
    return QStringLiteral("Open Tessary Window");
}

} // namespace Shell
