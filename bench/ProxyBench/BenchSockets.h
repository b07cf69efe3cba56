#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>

// Blocking TCP on 127.0.0.1 for the proxy's benchmark, over the tests'
// loopback sockets: the client's side of every measured exchange and what
// the origin sends.
namespace BenchSockets {

// A socket connected to `port`, without Nagle's delay; -1 when refused.
int connect(quint16 port);
void noDelay(int socket);
bool sendAll(int socket, const char* data, size_t size);
// Reads until the peer ends, counting what came; `into` keeps the first `keep` bytes.
qint64 readToEnd(int socket, QByteArray* into = nullptr, qsizetype keep = 0);
// Reads until `ending` has arrived; false when the peer ended first.
bool readUntil(int socket, const QByteArray& ending, QByteArray& into);

} // namespace BenchSockets
