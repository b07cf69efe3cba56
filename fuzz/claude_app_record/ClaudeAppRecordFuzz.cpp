#include "FuzzTarget.h"

#include "Features/AIUsage/PlanLimitParsing.h"

// The Claude app's plan-usage record, read from disk.
TESSARY_FUZZ_TARGET(ClaudeAppRecord)
{
    const auto limits = Features::AIUsage::PlanLimitParsing::claudeApp(fuzzBytes(data, size),
                                                                       QDateTime::fromSecsSinceEpoch(1750000000));
    if (limits && limits->windows.isEmpty())
        __builtin_trap();
    return 0;
}
