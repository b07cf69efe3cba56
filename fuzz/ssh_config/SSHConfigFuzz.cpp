#include "FuzzTarget.h"

#include "Features/Servers/SSHCommandBuilder.h"
#include "Features/Servers/SSHConfigImporter.h"
#include "Features/Servers/SSHServer.h"

// The person's ~/.ssh/config as text, includes not followed: every host it
// yields is described and given its connect line.
TESSARY_FUZZ_TARGET(SSHConfig)
{
    using namespace Features::Servers;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    for (const SSHServer& server : SSHConfigImporter::parse(text, std::nullopt, QStringLiteral("/home/fuzz"))) {
        server.destinationDescription();
        SSHCommandBuilder::command(server, QStringLiteral("/home/fuzz"));
    }
    return 0;
}
