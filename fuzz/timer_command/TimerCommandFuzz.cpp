#include "FuzzTarget.h"

#include "Features/Timers/TimerCommand.h"

// Typed text from the palette and the panel's timer field.
TESSARY_FUZZ_TARGET(TimerCommand)
{
    const std::optional<Features::Timers::TimerCommand> command = Features::Timers::TimerCommand::parse(QString::fromUtf8(fuzzBytes(data, size)));
    if (command && command->seconds && !(*command->seconds >= 1 && *command->seconds <= 86400))
        __builtin_trap();
    return 0;
}
