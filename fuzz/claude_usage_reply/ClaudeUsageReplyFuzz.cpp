#include "FuzzTarget.h"

#include "Features/AIUsage/PlanLimitParsing.h"

// What `claude` prints in answer to the usage request, one line at a time.
TESSARY_FUZZ_TARGET(ClaudeUsageReply)
{
    const QList<QByteArray> lines = fuzzBytes(data, size).split('\n');
    const auto answer = Features::AIUsage::PlanLimitParsing::claude(lines, QDateTime::fromSecsSinceEpoch(0));
    if (answer.limits ? answer.limits->windows.isEmpty() : answer.reason.isEmpty())
        __builtin_trap();
    return 0;
}
