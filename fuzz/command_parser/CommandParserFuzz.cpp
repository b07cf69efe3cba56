#include "FuzzTarget.h"

#include "Shell/Palette/CommandParser.h"

// Every palette query and every selected text passes through the parser.
TESSARY_FUZZ_TARGET(CommandParser)
{
    using Shell::CommandParser;
    using Shell::ParsedCommand;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const auto command = CommandParser::parse(text);
    if (!command)
        return 0;
    const bool inRange = [&command] {
        switch (command->kind) {
        case ParsedCommand::Kind::volume:
        case ParsedCommand::Kind::brightness:
            return command->number >= 0 && command->number <= 100;
        case ParsedCommand::Kind::keepAwake:
            return command->number >= 60 && command->number <= 86400;
        case ParsedCommand::Kind::keepAwakeUntil:
            return command->hour >= 0 && command->hour <= 23 && command->minute >= 0 && command->minute <= 59;
        case ParsedCommand::Kind::openURL: {
            const QString scheme = command->url.scheme().toLower();
            return scheme == QLatin1String("http") || scheme == QLatin1String("https");
        }
        case ParsedCommand::Kind::port:
        case ParsedCommand::Kind::share:
            return command->number >= 1 && command->number <= 65535;
        case ParsedCommand::Kind::uninstall:
            return !command->name.isEmpty();
        }
        return false;
    }();
    if (!inRange)
        __builtin_trap();
    return 0;
}
