#include "KeptOrigin.h"

#include "BenchSockets.h"

#include <sys/socket.h>

namespace {

const QByteArray keptAnswer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 21\r\n\r\nhello from the origin");
const QByteArray closingAnswer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 21\r\nConnection: close\r\n\r\n"
                               "hello from the origin");

} // namespace

KeptOrigin::KeptOrigin()
{
    start();
}

KeptOrigin::~KeptOrigin()
{
    stop();
}

void KeptOrigin::accepted(int client)
{
    BenchSockets::noDelay(client);
    m_pending.emplace(client, QByteArray());
    watch(client);
    ++m_accepted;
}

void KeptOrigin::readable(int socket)
{
    char chunk[4096];
    QByteArray& bytes = m_pending[socket];
    const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
    bool closing = count <= 0;
    if (count > 0)
        bytes.append(chunk, count);
    for (qsizetype end; !closing && (end = bytes.indexOf("\r\n\r\n")) >= 0;) {
        closing = bytes.first(end).toLower().contains("\r\nconnection: close");
        const QByteArray& answer = closing ? closingAnswer : keptAnswer;
        BenchSockets::sendAll(socket, answer.constData(), size_t(answer.size()));
        bytes.remove(0, end + 4);
    }
    if (closing) {
        m_pending.erase(socket);
        close(socket);
    }
}
