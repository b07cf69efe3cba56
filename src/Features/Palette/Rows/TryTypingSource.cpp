#include "Features/Palette/Rows/TryTypingSource.h"

namespace Features::Palette {

Shell::Action TryTypingSource::row()
{
    // Three spaces between the examples.
    return Shell::Action({
        .id = QStringLiteral("palette.tryTyping"),
        .title = QStringLiteral("Try typing"),
        .symbol = QStringLiteral("lightbulb"),
        .group = QString(),
        .run = [] {},
        .subtitle = QStringLiteral("2+2   timer 10m   :rocket   g words   ~/   > command   define word   password   uuid7"),
        .remembers = false,
        .fillsQuery = QString(),
    });
}

} // namespace Features::Palette
