#include "Features/Timers/CountdownEntry.h"

#include "Features/Timers/TimerCommand.h"

namespace Features::Timers {

CountdownEntry::Outcome CountdownEntry::submit(const QString& custom)
{
    // The prefix makes every entry a countdown command.
    const std::optional<TimerCommand> command = TimerCommand::parse(QStringLiteral("timer ") + custom);
    if (command && command->kind == TimerCommand::Kind::timer && command->seconds)
        return {Countdown{*command->seconds, command->label.value_or(QString())}, std::nullopt};
    if (custom.isEmpty())
        return {std::nullopt, std::nullopt};
    return {std::nullopt, problemText()};
}

bool CountdownEntry::canAdd(const QString& custom)
{
    return !custom.trimmed().isEmpty();
}

QString CountdownEntry::problemText()
{
    return QStringLiteral("Start with a length: 90s, 10m, 1h30m, or a number of minutes");
}

} // namespace Features::Timers
