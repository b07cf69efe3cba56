#include "Features/Servers/SSHCommandBuilder.h"

#include "Features/Servers/SSHServer.h"
#include "Features/Servers/ServerText.h"

#include <QStringList>

namespace Features::Servers {

QString SSHCommandBuilder::command(const SSHServer& server, const QString& home)
{
    QStringList words{QStringLiteral("ssh")};
    if (server.port && SSHServer::isPortInRange(*server.port) && *server.port != 22)
        words << QStringLiteral("-p") << QString::number(*server.port);
    if (server.identityFile && !ServerText::isBlank(*server.identityFile))
        words << QStringLiteral("-i")
              << quoted(ServerText::expandingHome(ServerText::trimmed(*server.identityFile), home));
    if (server.jumpHost && !ServerText::isBlank(*server.jumpHost))
        words << QStringLiteral("-J") << quoted(ServerText::trimmed(*server.jumpHost));
    QString destination = ServerText::trimmed(server.host);
    if (server.user && !ServerText::isBlank(*server.user))
        destination = ServerText::trimmed(*server.user) + u'@' + destination;
    words << QStringLiteral("--") << quoted(destination);
    return words.join(u' ');
}

QString SSHCommandBuilder::quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + escaped + u'\'';
}

} // namespace Features::Servers
