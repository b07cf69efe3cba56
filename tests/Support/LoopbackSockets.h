#pragma once

#include <QtGlobal>

// Blocking TCP sockets on 127.0.0.1 for tests and benchmarks that stand in
// for a client or an origin; each returns the descriptor, or -1 when it
// could not be made.
namespace LoopbackSockets {

// A listening socket on a port the kernel chooses, which goes into `port`.
int listen(quint16& port);
// A socket connected to `port`.
int connect(quint16 port);
// The local port of a socket.
quint16 localPort(int socket);

} // namespace LoopbackSockets
