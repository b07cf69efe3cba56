#include "Features/WhatsNew/WhatsNewPaletteRow.h"

namespace Features::WhatsNew {

Shell::Action WhatsNewPaletteRow::row(std::function<void()> showCurrent)
{
    return Shell::Action({
        .id = QStringLiteral("tessary.whatsNew"),
        .title = QStringLiteral("What's new in Tessary"),
        .symbol = QStringLiteral("sparkles"),
        .group = QStringLiteral("Tessary"),
        .run = std::move(showCurrent),
        .subtitle = QStringLiteral("This version's changes, for the sections you use"),
        .keywords = {"whats new", "what's new", "changes", "changelog", "release notes", "update", "new"},
    });
}

} // namespace Features::WhatsNew
