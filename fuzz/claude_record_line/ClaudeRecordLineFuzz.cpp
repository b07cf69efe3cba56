#include "FuzzTarget.h"

#include "Features/AIUsage/UsageParsing.h"

// One line of a Claude Code session record, as the scanner offers it.
TESSARY_FUZZ_TARGET(ClaudeRecordLine)
{
    const QByteArray line = fuzzBytes(data, size);
    const auto reply = Features::AIUsage::UsageParsing::claude(line);
    if (reply && (!reply->key.contains(u'|') || !reply->event.timestamp.isValid()))
        __builtin_trap();
    return 0;
}
