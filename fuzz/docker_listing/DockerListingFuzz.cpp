#include "FuzzTarget.h"

#include "Features/Docker/DockerOutput.h"

// docker ps and docker stats print one JSON object a line, from the daemon's answers.
TESSARY_FUZZ_TARGET(DockerListing)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QList<Features::Docker::DockerContainer> containers = Features::Docker::DockerOutput::containers(bytes);
    for (const auto& container : containers) {
        if (container.id.isEmpty())
            __builtin_trap();
    }
    Features::Docker::DockerOutput::applyStats(containers, Features::Docker::DockerOutput::stats(bytes));
    Features::Docker::DockerOutput::explain(QString::fromUtf8(bytes));
    return 0;
}
