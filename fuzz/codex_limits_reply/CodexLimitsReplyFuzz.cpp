#include "FuzzTarget.h"

#include "Features/AIUsage/PlanLimitParsing.h"

// What `codex app-server` prints in answer to the rate-limits request.
TESSARY_FUZZ_TARGET(CodexLimitsReply)
{
    const QList<QByteArray> lines = fuzzBytes(data, size).split('\n');
    const auto answer = Features::AIUsage::PlanLimitParsing::codex(lines, QDateTime::fromSecsSinceEpoch(0));
    if (answer.limits ? answer.limits->windows.isEmpty() : answer.reason.isEmpty())
        __builtin_trap();
    return 0;
}
