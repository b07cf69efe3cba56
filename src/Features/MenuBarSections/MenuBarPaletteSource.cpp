#include "Features/MenuBarSections/MenuBarPaletteSource.h"

#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Shell/Controls/Control.h"

namespace Features::MenuBarSections {

MenuBarPaletteSource::MenuBarPaletteSource(MenuBarSectionsService& service)
    : m_service(service)
{
}

Shell::PaletteSource::Rows MenuBarPaletteSource::rows(const Shell::PaletteOpening&)
{
    const bool hidden = m_service.visibility() == MenuBarSectionsState::Visibility::hidden;
    const std::optional<QString> requirement =
        m_service.isRunning() ? std::nullopt : std::optional(MenuBarSectionsService::unavailableReason());
    const QString group = QStringLiteral("Tray");
    return {
        Shell::ActionFields{
            .id = QStringLiteral("menuBar.toggle"),
            .title = hidden ? QStringLiteral("Show hidden tray icons") : QStringLiteral("Hide tray icons"),
            .symbol = hidden ? QStringLiteral("chevron.compact.left") : QStringLiteral("chevron.compact.right"),
            .group = group,
            // The service never runs here, so the row never runs either.
            .run = [] {},
            .keywords = {QStringLiteral("tray"), QStringLiteral("icons"), QStringLiteral("status items"),
                         QStringLiteral("hide"), QStringLiteral("show"), QStringLiteral("reveal"), QStringLiteral("tidy")},
            .requirement = requirement,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("menuBarSections"))},
        },
        Shell::ActionFields{
            .id = QStringLiteral("menuBar.showAll"),
            .title = QStringLiteral("Show every tray icon"),
            .symbol = QStringLiteral("menubar.arrow.down.rectangle"),
            .group = group,
            .run = [] {},
            .subtitle = QStringLiteral("The always hidden ones too"),
            .keywords = {QStringLiteral("tray"), QStringLiteral("icons"), QStringLiteral("always hidden"),
                         QStringLiteral("all"), QStringLiteral("reveal")},
            .requirement = requirement,
            .isSearchOnly = true,
        },
    };
}

} // namespace Features::MenuBarSections
