#include "FuzzTarget.h"

#include "Base/Process/ProcessLookup.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"

// A process's files under /proc as a container or a hostile process name can
// make them: its status, its stat line, a descriptor's link, its command line.
TESSARY_FUZZ_TARGET(SocketHolders)
{
    using Platform::Linux::ProcSocketHolders;
    const QByteArray bytes = fuzzBytes(data, size);
    ProcSocketHolders::effectiveUserFromStatus(bytes);
    ProcSocketHolders::startTimeFromStat(bytes);
    ProcSocketHolders::socketInode(bytes);
    Base::ProcessLookup::argumentsFromCommandLine(bytes);
    return 0;
}
