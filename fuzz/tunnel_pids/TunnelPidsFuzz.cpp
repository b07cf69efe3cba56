#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/RecordedProcess.h"

// tunnels.pids.json or shares.pids.json as a crash left it: every record is
// matched against a command line as the sweep would.
TESSARY_FUZZ_TARGET(TunnelPids)
{
    using namespace Features::Servers;
    const auto records = Core::JsonRecords::decodeList<RecordedProcess>(fuzzBytes(data, size));
    if (!records)
        return 0;
    for (const RecordedProcess& record : *records)
        record.matches(QStringList{QStringLiteral("/usr/bin/ssh")} + record.arguments);
    Core::JsonRecords::encodeList(*records);
    return 0;
}
