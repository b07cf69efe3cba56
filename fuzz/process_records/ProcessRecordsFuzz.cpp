#include "FuzzTarget.h"

#include "Base/Process/ProcessLookup.h"
#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"

using Platform::Linux::ProcessRecordFields;

// What a process sample reads of every process: stat (whose command name the
// process chooses), status, io, statm and its command line.
TESSARY_FUZZ_TARGET(ProcessRecords)
{
    const QByteArray text = fuzzBytes(data, size);
    Platform::Linux::ProcessStatLine::summary(text);
    ProcessRecordFields::effectiveUser(text);
    ProcessRecordFields::storageBytes(text);
    ProcessRecordFields::residentPages(text);
    Base::ProcessLookup::argumentsFromCommandLine(text);
    return 0;
}
