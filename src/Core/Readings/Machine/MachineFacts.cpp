#include "Core/Readings/Machine/MachineFacts.h"

#include "Core/Readings/Machine/MachineFactsParser.h"
#include "Platform/System/MachineIdentity.h"

namespace Core {

MachineFacts MachineFacts::from(Platform::MachineIdentity& identity)
{
    MachineFacts facts;
    facts.modelIdentifier = MachineFactsParser::modelName(identity.firmwareField(QStringLiteral("sys_vendor")),
                                                          identity.firmwareField(QStringLiteral("product_name")));
    if (const auto cpuinfo = identity.processorInfo())
        facts.chip = MachineFactsParser::processorModel(*cpuinfo);
    if (const auto memory = identity.physicalMemory(); memory && *memory > 0)
        facts.memoryBytes = memory;
    facts.operatingSystem = MachineFactsParser::operatingSystem(identity.osRelease());
    if (const auto statistics = identity.kernelStatistics())
        facts.bootedAt = MachineFactsParser::bootTime(*statistics);
    return facts;
}

} // namespace Core
