#include "Features/MenuBarSections/MenuBarSectionsService.h"

#include "Base/Log/Log.h"

namespace Features::MenuBarSections {

QString MenuBarSectionsService::unavailableReason()
{
    return QStringLiteral("Hiding other icons is not available here: the tray of this desktop orders and hides its icons itself.");
}

void MenuBarSectionsService::start()
{
    if (m_told)
        return;
    m_told = true;
    Base::Log::menuBar().notice("Menu bar sections are unavailable: the tray orders its own icons");
}

} // namespace Features::MenuBarSections
