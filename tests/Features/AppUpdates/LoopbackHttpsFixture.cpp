#include "LoopbackHttpsServer.h"

#include "Support/BuildPaths.h"

#include <QFile>

// Apart from the server, so that a benchmark can serve without the tests' paths.
QByteArray LoopbackHttpsServer::fixture(const QString& name)
{
    QFile file(fixturePath(QStringLiteral("tls/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
