#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Servers {

struct ShareRelay;

class ShareCommand {
public:
    // ssh's arguments for a reverse forward of the local port through the
    // relay, trusting only the private known-hosts file; none for a port
    // outside 1 to 65535 or a file path holding a double quote or a line feed.
    static std::optional<QStringList> arguments(int port, const ShareRelay& relay, const QString& knownHostsPath);
};

} // namespace Features::Servers
