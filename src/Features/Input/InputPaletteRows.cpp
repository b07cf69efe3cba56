#include "Features/Input/InputPaletteRows.h"

namespace Features::Input {

Shell::Action InputPaletteRows::turnOffAll(bool anyOn, std::function<void()> turnOff)
{
    return Shell::Action({
        .id = QStringLiteral("input.turnOffAll"),
        .title = QStringLiteral("Turn off all input changes"),
        .symbol = QStringLiteral("computermouse"),
        .group = QStringLiteral("Mouse"),
        .run = [turnOff = std::move(turnOff)] {
            if (turnOff)
                turnOff();
        },
        .subtitle = anyOn ? std::optional(QStringLiteral("Stops every input change of Tessary")) : std::nullopt,
        .keywords = {"mouse", "scroll", "scrolling", "wheel", "trackpad", "click", "input", "event tap", "reset",
                     "undo", "stop", "acceleration", "side buttons", "middle click", "keyboard", "keys", "caps lock",
                     "super key", "debounce", "command-q", "dock", "green button", "switcher", "command tab",
                     "dock previews"},
        .requirement = anyOn ? std::nullopt : std::optional(QStringLiteral("Nothing is changed")),
    });
}

QList<Shell::Action> InputPaletteRows::sourceRows(const QList<InputSource>& enabled,
                                                  const std::optional<InputSource>& current,
                                                  std::function<void(const QString& id)> select)
{
    if (enabled.size() < 2)
        return {};
    QList<Shell::Action> rows;
    for (const InputSource& source : enabled) {
        QStringList keywords{"input", "keyboard", "layout", "language"};
        keywords += source.languages;
        const bool inUse = current && current->id == source.id;
        rows.append(Shell::Action({
            .id = QStringLiteral("inputSource.") + source.id,
            .title = QStringLiteral("Switch to ") + source.name,
            .symbol = QStringLiteral("keyboard"),
            .group = QStringLiteral("Input sources"),
            .run = [select, id = source.id] {
                if (select)
                    select(id);
            },
            .subtitle = QStringLiteral("Keyboard input source"),
            .keywords = keywords,
            .requirement = inUse ? std::optional(QStringLiteral("Already in use")) : std::nullopt,
            .isSearchOnly = true,
        }));
    }
    return rows;
}

} // namespace Features::Input
