#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelCommand.h"

// tunnels.json as read back from disk: whatever decodes is summarised,
// checked, given its ssh arguments and written again.
TESSARY_FUZZ_TARGET(TunnelsFile)
{
    using namespace Features::Servers;
    const auto tunnels = Core::JsonRecords::decodeList<Tunnel>(fuzzBytes(data, size));
    if (!tunnels)
        return 0;
    SSHServer server = SSHServer::blank();
    server.host = QStringLiteral("gw");
    for (const Tunnel& tunnel : *tunnels) {
        tunnel.summary();
        if (!tunnel.problem())
            TunnelCommand::arguments(tunnel, server, QStringLiteral("/home/fuzz"));
    }
    Core::JsonRecords::encodeList(*tunnels);
    return 0;
}
