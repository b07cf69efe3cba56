#include "FuzzTarget.h"

#include "Core/Readings/Machine/MachineFactsParser.h"

using Core::MachineFactsParser;

// The os-release file, the processor listing and the kernel's statistics; one
// input is fed to every reader of them.
TESSARY_FUZZ_TARGET(MachineFacts)
{
    const QByteArray text = fuzzBytes(data, size);
    MachineFactsParser::operatingSystem(text);
    MachineFactsParser::processorModel(text);
    MachineFactsParser::bootTime(text);
    return 0;
}
