#include "FuzzTarget.h"

#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"

// Another process's environment is whatever that process made it.
TESSARY_FUZZ_TARGET(ProcessEnviron)
{
    const QByteArray record = fuzzBytes(data, size);
    Platform::Linux::ProcessEnvironmentRecord::value(record, "GIO_LAUNCHED_DESKTOP_FILE");
    Platform::Linux::ProcessEnvironmentRecord::value(record, "GIO_LAUNCHED_DESKTOP_FILE_PID");
    return 0;
}
