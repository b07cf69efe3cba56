#include "FuzzTarget.h"

#include "Core/Settings/JsonRecords.h"
#include "Features/Servers/SSHCommandBuilder.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/ServerService.h"


// servers.json as read back from disk: whatever decodes is checked, described,
// turned into its connect line, sorted and written again.
TESSARY_FUZZ_TARGET(ServersFile)
{
    using namespace Features::Servers;
    auto servers = Core::JsonRecords::decodeList<SSHServer>(fuzzBytes(data, size));
    if (!servers)
        return 0;
    for (const SSHServer& server : *servers) {
        server.problem();
        server.destinationDescription();
        SSHCommandBuilder::command(server, QStringLiteral("/home/fuzz"));
    }
    ServerService::sort(*servers);
    ServerService::encode(*servers);
    return 0;
}
