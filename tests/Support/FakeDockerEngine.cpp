#include "Support/FakeDockerEngine.h"

#include <QDir>
#include <QRegularExpression>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

QByteArray engineAnswer(int status, const QByteArray& contentType, const QByteArray& body, bool head = false)
{
    const QByteArray reason = status == 200 ? "OK" : status == 204 ? "No Content" : "Not Found";
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                        "\r\nApi-Version: 1.41\r\nOstype: linux\r\nDocker-Experimental: false\r\nConnection: close\r\n";
    if (!contentType.isEmpty())
        answer += "Content-Type: " + contentType + "\r\n";
    if (status != 204)
        answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "\r\n";
    if (!head)
        answer += body;
    return answer;
}

// One frame of the multiplexed log stream: the stream, three zeros, the size.
QByteArray engineLogFrame(char stream, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QByteArray frame(8, '\0');
    frame[0] = stream;
    const quint32 size = quint32(bytes.size());
    for (int index = 0; index < 4; ++index)
        frame[4 + index] = char((size >> (8 * (3 - index))) & 0xff);
    return frame + bytes;
}

QByteArray readEngineRequest(int connection)
{
    QByteArray request;
    char buffer[4096];
    qsizetype bodyNeeded = -1;
    while (true) {
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd >= 0 && bodyNeeded < 0) {
            static const QRegularExpression length(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
            const auto match = length.match(QString::fromLatin1(request.left(headerEnd)));
            bodyNeeded = headerEnd + 4 + (match.hasMatch() ? match.captured(1).toLongLong() : 0);
        }
        if (bodyNeeded >= 0 && request.size() >= bodyNeeded)
            return request;
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            return request;
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            return request;
        request.append(buffer, got);
    }
}

} // namespace

FakeDockerEngine::FakeDockerEngine()
    : m_folder(QDir::tempPath() + QStringLiteral("/fake-engine-%1").arg(::getpid()) +
               QString::number(quintptr(this), 16))
{
    QDir().mkpath(m_folder);
    m_path = m_folder + QStringLiteral("/docker.sock");
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = m_path.toUtf8();
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 16) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_thread = std::thread([this] { serve(); });
}

FakeDockerEngine::~FakeDockerEngine()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    QDir(m_folder).removeRecursively();
}

QByteArray FakeDockerEngine::host() const
{
    return "unix://" + m_path.toUtf8();
}

void FakeDockerEngine::setContainers(const QByteArray& json)
{
    std::lock_guard lock(m_mutex);
    m_containers = json;
}

void FakeDockerEngine::setLog(const QByteArray& out, const QByteArray& err)
{
    std::lock_guard lock(m_mutex);
    m_out = out;
    m_err = err;
}

QStringList FakeDockerEngine::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeDockerEngine::serve()
{
    while (!m_stopping) {
        pollfd ready{m_listener, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const QByteArray request = readEngineRequest(connection);
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        if (line.size() >= 2) {
            const QByteArray reply = answer(line[0], line[1]);
            for (qsizetype sent = 0; sent < reply.size();) {
                const ssize_t wrote = ::write(connection, reply.constData() + sent, size_t(reply.size() - sent));
                if (wrote <= 0)
                    break;
                sent += wrote;
            }
        }
        ::close(connection);
    }
}

QByteArray FakeDockerEngine::answer(const QByteArray& method, const QByteArray& target)
{
    static const QRegularExpression version(QStringLiteral("^/v[0-9.]+"));
    QString path = QString::fromLatin1(target).remove(version);
    const QString query = path.section(u'?', 1);
    path = path.section(u'?', 0, 0);
    std::lock_guard lock(m_mutex);
    if (path != QLatin1String("/_ping"))
        m_requests << QString::fromLatin1(method) + u' ' + path;
    if (path == QLatin1String("/_ping"))
        return engineAnswer(200, "text/plain", "OK", method == "HEAD");
    if (path == QLatin1String("/version"))
        return engineAnswer(200, "application/json",
                            R"({"Version":"24.0.0","ApiVersion":"1.41","MinAPIVersion":"1.12","Os":"linux","Arch":"amd64"})");
    if (path == QLatin1String("/containers/json")) {
        ++m_listings;
        return engineAnswer(200, "application/json", m_containers);
    }
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts); // containers, id, what
    if (parts.size() != 3 || parts[0] != QLatin1String("containers"))
        return engineAnswer(404, "application/json", R"({"message":"page not found"})");
    const QByteArray id = parts[1].toUtf8();
    if (!m_containers.contains("\"" + id))
        return engineAnswer(404, "application/json", R"({"message":"No such container: )" + id + "\"}");
    const QString what = parts[2];
    if (method == "POST" && (what == QLatin1String("start") || what == QLatin1String("stop") || what == QLatin1String("restart")))
        return engineAnswer(204, {}, {});
    if (what == QLatin1String("json"))
        return engineAnswer(200, "application/json",
                          R"({"Id":")" + id + R"(","Name":"/)" + id + R"(","Config":{"Tty":false},"State":{"Running":true}})");
    if (what == QLatin1String("logs"))
        return engineAnswer(200, "application/vnd.docker.multiplexed-stream", engineLogFrame(1, m_out) + engineLogFrame(2, m_err));
    if (what == QLatin1String("stats")) {
        Q_UNUSED(query)
        return engineAnswer(
            200, "application/json",
            R"({"id":")" + id + R"(","name":"/)" + id +
                R"(","read":"2026-01-01T00:00:01Z","preread":"2026-01-01T00:00:00Z",)"
                R"("cpu_stats":{"cpu_usage":{"total_usage":2000000},"system_cpu_usage":200000000,"online_cpus":1},)"
                R"("precpu_stats":{"cpu_usage":{"total_usage":1000000},"system_cpu_usage":100000000,"online_cpus":1},)"
                R"("memory_stats":{"usage":20971520,"limit":2147483648,"stats":{}}})");
    }
    return engineAnswer(404, "application/json", R"({"message":"page not found"})");
}
