#include "FuzzTarget.h"

#include "Features/Scripts/ScriptFilterOutput.h"

#include <variant>

// Whatever a list filter prints on its output.
TESSARY_FUZZ_TARGET(ScriptFilterOutput)
{
    const auto parsed = Features::Scripts::ScriptFilterOutput::parse(fuzzBytes(data, size));
    if (const auto* output = std::get_if<Features::Scripts::ScriptFilterOutput>(&parsed)) {
        if (output->items.size() > Features::Scripts::ScriptFilterOutput::itemsRead)
            __builtin_trap();
        if (output->rerun && (*output->rerun < 0.1 || *output->rerun > 5.0))
            __builtin_trap();
        for (const auto& item : output->items) {
            if (item.title.isEmpty())
                __builtin_trap();
        }
    }
    return 0;
}
