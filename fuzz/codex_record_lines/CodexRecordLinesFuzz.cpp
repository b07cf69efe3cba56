#include "FuzzTarget.h"

#include "Features/AIUsage/UsageParsing.h"

// A Codex session record: lines read in order with the state they carry.
TESSARY_FUZZ_TARGET(CodexRecordLines)
{
    Features::AIUsage::UsageParsing::CodexState state;
    for (const QByteArray& line : fuzzBytes(data, size).split('\n')) {
        for (const auto& item : Features::AIUsage::UsageParsing::codex(line, state)) {
            if (const auto* event = std::get_if<Features::AIUsage::UsageEvent>(&item); event && event->input < 0
                && event->cacheRead >= 0)
                __builtin_trap(); // fresh input is never below 0 when the cached part is not
        }
    }
    return 0;
}
