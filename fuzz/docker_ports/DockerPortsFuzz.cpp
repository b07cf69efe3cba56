#include "FuzzTarget.h"

#include "Features/Docker/DockerOutput.h"

// The ports column is the client's own text of each binding.
TESSARY_FUZZ_TARGET(DockerPorts)
{
    const QString ports = Features::Docker::DockerOutput::compactPorts(QString::fromUtf8(fuzzBytes(data, size)));
    if (ports.startsWith(QLatin1String(", ")) || ports.endsWith(QLatin1String(", ")))
        __builtin_trap();
    return 0;
}
