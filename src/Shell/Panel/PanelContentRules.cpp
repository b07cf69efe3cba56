#include "Shell/Panel/PanelContentRules.h"

#include "Shell/Hub/PanelSectionDescriptions.h"

#include <algorithm>

namespace Shell {

int PanelContentRules::maximumMiddleHeight(std::optional<int> screenUsableHeight)
{
    if (!screenUsableHeight)
        return 610;
    return std::clamp(*screenUsableHeight - 190, 360, 820);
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
