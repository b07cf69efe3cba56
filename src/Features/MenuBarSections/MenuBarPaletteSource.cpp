#include "Features/MenuBarSections/MenuBarPaletteSource.h"

#include "Base/Text/PlatformWording.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Shell/Controls/Control.h"

namespace Features::MenuBarSections {

MenuBarPaletteSource::MenuBarPaletteSource(MenuBarSectionsService& service)
    : m_service(service)
{
}

Shell::PaletteSource::Rows MenuBarPaletteSource::rows(const Shell::PaletteOpening&)
{
    using Base::PlatformWording;
    const bool hidden = m_service.visibility() == MenuBarSectionsState::Visibility::hidden;
    const std::optional<QString> requirement =
        m_service.isRunning() ? std::nullopt : std::optional(MenuBarSectionsService::unavailableReason());
    const QString group = PlatformWording::text(QStringLiteral("Menu bar"));
    const auto words = [](std::initializer_list<const char*> list) {
        QStringList result;
        for (const char* word : list)
            result.append(PlatformWording::text(QString::fromLatin1(word)));
        return result;
    };
    return {
        Shell::ActionFields{
            .id = QStringLiteral("menuBar.toggle"),
            .title = PlatformWording::text(hidden ? QStringLiteral("Show hidden menu bar icons")
                                                  : QStringLiteral("Hide menu bar icons")),
            .symbol = hidden ? QStringLiteral("chevron.compact.left") : QStringLiteral("chevron.compact.right"),
            .group = group,
            // The service never runs here, so the row never runs either.
            .run = [] {},
            .keywords = words({"menu bar", "icons", "status items", "hide", "show", "reveal", "tidy"}),
            .requirement = requirement,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("menuBarSections"))},
        },
        Shell::ActionFields{
            .id = QStringLiteral("menuBar.showAll"),
            .title = PlatformWording::text(QStringLiteral("Show every menu bar icon")),
            .symbol = QStringLiteral("menubar.arrow.down.rectangle"),
            .group = group,
            .run = [] {},
            .subtitle = QStringLiteral("The always hidden ones too"),
            .keywords = words({"menu bar", "icons", "always hidden", "all", "reveal"}),
            .requirement = requirement,
            .isSearchOnly = true,
        },
    };
}

} // namespace Features::MenuBarSections
