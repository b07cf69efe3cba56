#include "FuzzTarget.h"

#include "Features/AIUsage/UsageParsing.h"

// Dates from the records and from Claude Code's usage reply.
TESSARY_FUZZ_TARGET(RecordDate)
{
    const auto date = Features::AIUsage::UsageParsing::date(QString::fromUtf8(fuzzBytes(data, size)));
    if (date && !date->isValid())
        __builtin_trap();
    return 0;
}
