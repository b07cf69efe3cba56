#include "Features/Displays/BrightnessCommandSource.h"

#include "Features/Displays/DisplayBrightnessService.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Displays {

BrightnessCommandSource::BrightnessCommandSource(DisplayBrightnessService& service)
    : m_service(service)
{
}

std::optional<Shell::PaletteSource::Rows> BrightnessCommandSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::brightness)
        return std::nullopt;
    // The service keeps no list while nothing shows displays.
    if (m_service.displays().isEmpty())
        m_service.refresh();
    const QList<Display> adjustable = m_service.adjustableDisplays();
    std::optional<QString> subtitle;
    if (adjustable.size() == 1)
        subtitle = adjustable.first().name;
    else if (adjustable.size() > 1)
        subtitle = QString::number(adjustable.size()) + QStringLiteral(" displays");
    const int level = command->number;
    return Rows{Shell::ActionFields{
        .id = QStringLiteral("command.brightness"),
        .title = QStringLiteral("Set the brightness to ") + QString::number(level) + u'%',
        .symbol = QStringLiteral("sun.max"),
        .group = QStringLiteral("Command"),
        .run =
            [&service = m_service, level] {
                service.refresh();
                for (const Display& display : service.adjustableDisplays())
                    service.setBrightness(level / 100.0, display.id);
            },
        .subtitle = subtitle,
        .requirement = adjustable.isEmpty() ? std::optional(QStringLiteral("No display here has adjustable brightness"))
                                            : std::nullopt,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    }};
}

} // namespace Features::Displays
