// The local proxy beside what it stands between and what else could stand
// there, in the same run. On one connection kept open: a keeping origin
// reached directly, through this proxy and through the barest byte relay,
// each exchange in turn, beside the same on fresh connections; then
// mitmdump's, beside the direct ones. Then, every request on a connection
// of its own: a loopback origin reached directly and through this
// proxy with capture off and on, one request each in turn, every request on
// a connection of its own; then the same with mitmdump started and taking
// its turn (its Python keeps a core busy after each request, which the
// others then feel, hence the first round without it). Then a 1 GiB reply and a
// 1 GiB tunnel against the same reply fetched directly and through the
// barest relay of the same shape, the limit (a blocking thread splicing
// the reply from the origin through a pipe to the client), and the latency
// again beside 1,000 idle open tunnels, with the process's resident memory.
#include "BenchOrigin.h"
#include "BenchSockets.h"
#include "ByteRelay.h"
#include "KeptOrigin.h"
#include "Support/LoopbackSockets.h"
#include "Support/PairedRuns.h"

#include "Features/NetworkInspector/Proxy/ProxyServer.h"
#include "Features/NetworkInspector/Traffic/TrafficStore.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <thread>

using namespace Features::NetworkInspector;

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int latencyRounds = 20000;
// A round of each path on one kept connection and on fresh ones.
constexpr int keptRounds = 10000;
// What ours adds on a kept connection, beside what it adds on fresh ones and
// what a byte relay adds on a kept one.
constexpr double keptOfFreshLimit = 0.6;
constexpr double keptOfRelayLimit = 3;
constexpr qint64 gibibyte = qint64(1) << 30;
constexpr int idleTunnels = 1000;
// A direct 1 GiB loopback transfer here takes from 0.26 to 0.48 s as one
// run's median and from 0.18 s alone, and with the proxy unchanged the
// median of seven pairs moved from 0.93 to 1.54: fifteen give a median the
// host moves less.
constexpr int throughputPairs = 15;
// What a request may add at the 99th percentile beside mitmdump.
constexpr double addedP99Limit = 1e-3;

// The proxy as the inspector runs it: Linux sockets, every report kept in a
// traffic store under a lock, as the service's store would be fed.
class ProxyUnderTest {
public:
    ProxyUnderTest()
    {
        ProxyCallbacks callbacks;
        callbacks.onStarted = [this](quint16 port) { m_started.set_value(port); };
        callbacks.onStopped = [this](const std::optional<QString>&) { m_started.set_value(0); };
        callbacks.onExchangeStarted = [this](const CapturedExchange& exchange) {
            std::lock_guard lock(m_lock);
            m_store.add(exchange);
        };
        callbacks.onExchangeFinished = [this](const QUuid& id, const ExchangeUpdate& update) {
            std::lock_guard lock(m_lock);
            m_store.update(id, update);
        };
        m_server = std::make_unique<ProxyServer>(m_sockets, m_table, Core::ProxyConfiguration{0, 500, 131072},
                                                 callbacks);
        m_server->start();
        m_port = m_started.get_future().get();
    }

    quint16 port() const { return m_port; }
    void setCapturing(bool capturing) { m_server->setCapturing(capturing); }

private:
    Platform::Linux::LinuxProxySockets m_sockets;
    Platform::Linux::LinuxSocketTable m_table;
    std::promise<quint16> m_started;
    std::mutex m_lock;
    TrafficStore m_store{{}, {0, 500, 131072}, 0, {}};
    std::unique_ptr<ProxyServer> m_server;
    quint16 m_port = 0;
};

// mitmdump listening on a loopback port of its own, with a configuration
// folder of its own so that nothing lands in the home folder.
class Mitmdump {
public:
    Mitmdump()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("mitmdump"));
        if (program.isEmpty())
            return;
        const int probe = LoopbackSockets::listen(m_port);
        ::close(probe);
        m_process.start(program, {QStringLiteral("--listen-host"), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("--listen-port"), QString::number(m_port), QStringLiteral("--quiet"),
                                  QStringLiteral("--set"), QStringLiteral("confdir=") + m_folder.path()});
        if (!m_process.waitForStarted(5000))
            return;
        for (int wait = 0; wait < 300; ++wait) {
            const int socket = BenchSockets::connect(m_port);
            if (socket >= 0) {
                ::close(socket);
                m_ready = true;
                return;
            }
            QThread::msleep(50);
        }
    }
    ~Mitmdump()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    bool isReady() const { return m_ready; }
    quint16 port() const { return m_port; }
    // User and system time so far.
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK)) : 0;
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_ready = false;
};

// One exchange on a fresh connection, from connecting to the end of the reply.
double exchangeMicroseconds(quint16 port, const QByteArray& request)
{
    const BenchClock::time_point start = BenchClock::now();
    const int socket = BenchSockets::connect(port);
    if (socket < 0)
        return -1;
    const bool sent = BenchSockets::sendAll(socket, request.constData(), size_t(request.size()));
    const qint64 received = sent ? BenchSockets::readToEnd(socket) : 0;
    ::close(socket);
    if (received == 0)
        return -1;
    return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count();
}

struct Spread {
    double median = 0;
    double p99 = 0;
    double minimum = 0;
    double worst = 0;
};

Spread spreadOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 99 / 100)],
            samples.front(), samples.back()};
}

// One exchange on a connection kept open, from sending the request to the
// last byte of its reply, read by its Content-Length.
double keptExchangeMicroseconds(int socket, const QByteArray& request)
{
    const BenchClock::time_point start = BenchClock::now();
    QByteArray reply;
    if (socket < 0 || !BenchSockets::sendAll(socket, request.constData(), size_t(request.size()))
        || !BenchSockets::readUntil(socket, "\r\n\r\n", reply))
        return -1;
    const qsizetype headEnd = reply.indexOf("\r\n\r\n") + 4;
    const QByteArray head = reply.first(headEnd).toLower();
    const qsizetype field = head.indexOf("\r\ncontent-length:");
    const qint64 length = field < 0 ? 0 : head.mid(field + 17, head.indexOf("\r\n", field + 2) - field - 17).trimmed().toLongLong();
    char chunk[4096];
    while (reply.size() < headEnd + length) {
        const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
        if (count <= 0)
            return -1;
        reply.append(chunk, count);
    }
    return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count();
}

QByteArray directRequest(quint16 origin, const QByteArray& path = "/")
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(origin)
        + "\r\nConnection: close\r\n\r\n";
}

QByteArray proxiedRequest(quint16 origin, const QByteArray& path = "/")
{
    return "GET http://127.0.0.1:" + QByteArray::number(origin) + path + " HTTP/1.1\r\nHost: 127.0.0.1:"
        + QByteArray::number(origin) + "\r\nConnection: close\r\n\r\n";
}

// How long the proxy's threads have been runnable without a core to run on
// (the second figure of each one's schedstat), in seconds: under load, the
// part of its latency that is the machine's.
double proxyThreadsWaitSeconds()
{
    const QString tasks = QStringLiteral("/proc/self/task/");
    double waited = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        QFile schedule(tasks + task + QStringLiteral("/schedstat"));
        if (!name.open(QIODevice::ReadOnly) || !name.readAll().startsWith("com.tessary.app")
            || !schedule.open(QIODevice::ReadOnly))
            continue;
        waited += double(schedule.readAll().split(' ').value(1).toLongLong()) / 1e9;
    }
    return waited;
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The same requests in turn: directly, through this proxy with capture off
// and on, and through mitmdump when it runs. The paths' order turns each
// round so that none always goes first.
// Returns each path's spread by name, "direct" among them; none when an exchange failed.
std::map<std::string, Spread> measureLatency(benchmark::State& state, BenchOrigin& origin, ProxyUnderTest& proxy,
                                             const Mitmdump* mitmdump, const char* prefix)
{
    struct Path {
        const char* name;
        std::function<double()> exchange;
        std::vector<double> samples;
    };
    std::vector<Path> paths;
    paths.push_back({"direct", [&] { return exchangeMicroseconds(origin.port(), directRequest(origin.port())); }, {}});
    paths.push_back({"capture_off", [&] {
                         proxy.setCapturing(false);
                         return exchangeMicroseconds(proxy.port(), proxiedRequest(origin.port()));
                     }, {}});
    paths.push_back({"capture_on", [&] {
                         proxy.setCapturing(true);
                         return exchangeMicroseconds(proxy.port(), proxiedRequest(origin.port()));
                     }, {}});
    if (mitmdump && mitmdump->isReady())
        paths.push_back({"mitmdump", [&] { return exchangeMicroseconds(mitmdump->port(), proxiedRequest(origin.port())); }, {}});
    for (Path& path : paths)
        path.samples.reserve(latencyRounds);
    for (int round = 0; round < latencyRounds; ++round) {
        for (size_t index = 0; index < paths.size(); ++index) {
            Path& path = paths[(index + size_t(round)) % paths.size()];
            const double micros = path.exchange();
            if (micros < 0) {
                state.SkipWithError((std::string(path.name) + " exchange failed").c_str());
                return {};
            }
            path.samples.push_back(micros);
        }
    }
    const double direct = spreadOf(paths.front().samples).median;
    std::map<std::string, Spread> spreads;
    for (const Path& path : paths) {
        const Spread spread = spreadOf(path.samples);
        spreads[path.name] = spread;
        const std::string name = std::string(prefix) + path.name;
        state.counters[name + "_median_us"] = spread.median;
        state.counters[name + "_p99_us"] = spread.p99;
        if (&path != &paths.front())
            state.counters[name + "_added_median_us"] = spread.median - direct;
    }
    return spreads;
}

// The 99th percentile of a path less the direct path's median: what a
// request going through it waits longer, at worst but for one in a hundred.
double addedP99Seconds(const std::map<std::string, Spread>& spreads, const std::string& path)
{
    return (spreads.at(path).p99 - spreads.at("direct").median) / 1e6;
}

// The least a relay can be, and so the proxy's limit: one blocking thread
// that reads the request head, connects to the origin, sends the head on
// and then moves the reply from the origin into a pipe and from the pipe to
// the client, the bytes never leaving the kernel, with nothing else.
class SpliceRelay {
public:
    explicit SpliceRelay(quint16 origin)
        : m_origin(origin)
        , m_listener(LoopbackSockets::listen(m_port))
        , m_thread([this] { serve(); })
    {
    }
    ~SpliceRelay()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    void serve()
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                break;
            BenchSockets::noDelay(client);
            QByteArray head;
            if (BenchSockets::readUntil(client, "\r\n\r\n", head)) {
                const int origin = BenchSockets::connect(m_origin);
                BenchSockets::sendAll(origin, head.constData(), size_t(head.size()));
                relay(origin, pipe, client);
                ::close(origin);
            }
            ::close(client);
        }
        ::close(pipe[0]);
        ::close(pipe[1]);
    }

    static void relay(int origin, const int pipe[2], int client)
    {
        for (;;) {
            ssize_t held = ::splice(origin, nullptr, pipe[1], nullptr, 65536, SPLICE_F_MOVE);
            if (held <= 0)
                return;
            while (held > 0) {
                const ssize_t sent = ::splice(pipe[0], nullptr, client, nullptr, size_t(held), SPLICE_F_MOVE);
                if (sent <= 0)
                    return;
                held -= sent;
            }
        }
    }

    quint16 m_origin;
    quint16 m_port = 0;
    int m_listener;
    std::thread m_thread;
};

// Bytes per second of one fetch of `size` zero bytes, from the request to the end.
double fetchRate(quint16 port, const QByteArray& request)
{
    const int socket = BenchSockets::connect(port);
    const BenchClock::time_point start = BenchClock::now();
    BenchSockets::sendAll(socket, request.constData(), size_t(request.size()));
    const qint64 received = BenchSockets::readToEnd(socket);
    const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
    ::close(socket);
    return received < gibibyte ? 0 : double(received) / seconds;
}

double tunnelRate(quint16 proxy, quint16 origin)
{
    const int socket = BenchSockets::connect(proxy);
    const QByteArray connect = "CONNECT 127.0.0.1:" + QByteArray::number(origin) + " HTTP/1.1\r\n\r\n";
    BenchSockets::sendAll(socket, connect.constData(), size_t(connect.size()));
    QByteArray answer;
    if (!BenchSockets::readUntil(socket, "\r\n\r\n", answer) || !answer.startsWith("HTTP/1.1 200")) {
        ::close(socket);
        return 0;
    }
    const QByteArray request = directRequest(origin, "/bytes/" + QByteArray::number(gibibyte));
    const BenchClock::time_point start = BenchClock::now();
    BenchSockets::sendAll(socket, request.constData(), size_t(request.size()));
    const qint64 received = BenchSockets::readToEnd(socket) + answer.size() - answer.indexOf("\r\n\r\n") - 4;
    const double seconds = std::chrono::duration<double>(BenchClock::now() - start).count();
    ::close(socket);
    return received < gibibyte ? 0 : double(received) / seconds;
}

} // namespace

// Each exchange of a path is timed in turn with the others', the order
// turning each round; a path's samples, by name.
struct TimedPath {
    const char* name;
    std::function<double()> exchange;
    std::vector<double> samples;
};

bool timeInTurn(benchmark::State& state, std::vector<TimedPath>& paths, int rounds)
{
    for (TimedPath& path : paths)
        path.samples.reserve(size_t(rounds));
    for (int round = 0; round < rounds; ++round) {
        for (size_t index = 0; index < paths.size(); ++index) {
            TimedPath& path = paths[(index + size_t(round)) % paths.size()];
            const double micros = path.exchange();
            if (micros < 0) {
                state.SkipWithError((std::string(path.name) + " exchange failed").c_str());
                return false;
            }
            path.samples.push_back(micros);
        }
    }
    return true;
}

// Two rounds in one run: first one request in turn on each connection kept
// open (directly, through the proxy, through the byte relay) and one on a
// fresh connection directly and through the proxy; then, with mitmdump
// started, the same of mitmdump beside the direct ones (its Python keeps a
// core busy after each request, which the others would feel). What a path
// adds is its median less its direct path's median in the same round.
static void ProxyKeptConnection(benchmark::State& state)
{
    KeptOrigin origin;
    if (!origin.isListening()) {
        state.SkipWithError("no loopback port");
        return;
    }
    ProxyUnderTest proxy;
    ByteRelay relay(origin.port());
    const QByteArray originPort = QByteArray::number(origin.port());
    const QByteArray direct = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + originPort + "\r\n\r\n";
    const QByteArray proxied = "GET http://127.0.0.1:" + originPort + "/ HTTP/1.1\r\nHost: 127.0.0.1:" + originPort + "\r\n\r\n";
    const int keptDirect = BenchSockets::connect(origin.port());
    const int keptOurs = BenchSockets::connect(proxy.port());
    const int keptRelay = BenchSockets::connect(relay.port());
    const auto directKept = [&] { return keptExchangeMicroseconds(keptDirect, direct); };
    const auto directFresh = [&] { return exchangeMicroseconds(origin.port(), directRequest(origin.port())); };
    std::vector<TimedPath> ours{
        {"direct_kept", directKept, {}},
        {"ours_kept", [&] { return keptExchangeMicroseconds(keptOurs, proxied); }, {}},
        {"relay_kept", [&] { return keptExchangeMicroseconds(keptRelay, direct); }, {}},
        {"direct_fresh", directFresh, {}},
        {"ours_fresh", [&] { return exchangeMicroseconds(proxy.port(), proxiedRequest(origin.port())); }, {}},
    };
    const double waitedBefore = proxyThreadsWaitSeconds();
    Bench::RunCost cost;
    bool timed = false;
    for (auto _ : state)
        cost = Bench::timeInProcess([&] { timed = timeInTurn(state, ours, keptRounds); });
    // Two proxied exchanges of ours a round.
    const double waited = (proxyThreadsWaitSeconds() - waitedBefore) / (2.0 * keptRounds);
    std::vector<TimedPath> theirs;
    const Mitmdump mitmdump;
    const int keptMitmdump = timed && mitmdump.isReady() ? BenchSockets::connect(mitmdump.port()) : -1;
    if (keptMitmdump >= 0) {
        theirs = {{"direct_kept", directKept, {}},
                  {"mitmdump_kept", [&] { return keptExchangeMicroseconds(keptMitmdump, proxied); }, {}},
                  {"direct_fresh", directFresh, {}},
                  {"mitmdump_fresh", [&] { return exchangeMicroseconds(mitmdump.port(), proxiedRequest(origin.port())); }, {}}};
        if (!timeInTurn(state, theirs, keptRounds))
            theirs.clear();
    }
    for (int socket : {keptDirect, keptOurs, keptRelay, keptMitmdump}) {
        if (socket >= 0)
            ::close(socket);
    }
    if (!timed)
        return;
    // Each path's spread, and what it adds beside its round's direct path.
    std::string spreadText;
    const auto spreads = [&spreadText](const std::vector<TimedPath>& paths) {
        std::map<std::string, Spread> byName;
        for (const TimedPath& path : paths) {
            const Spread spread = spreadOf(path.samples);
            byName[path.name] = spread;
            spreadText += std::string(" ") + path.name + " min " + Bench::formatted("%.1f", spread.minimum) + " median "
                + Bench::formatted("%.1f", spread.median) + " p99 " + Bench::formatted("%.1f", spread.p99) + " worst "
                + Bench::formatted("%.0f", spread.worst) + " µs;";
        }
        return byName;
    };
    const std::map<std::string, Spread> ourRound = spreads(ours);
    const auto added = [](const std::map<std::string, Spread>& round, const char* path, const char* base) {
        return (round.at(path).median - round.at(base).median) / 1e6;
    };
    const double oursKept = added(ourRound, "ours_kept", "direct_kept");
    const double oursFresh = added(ourRound, "ours_fresh", "direct_fresh");
    const double relayKept = added(ourRound, "relay_kept", "direct_kept");
    std::string anchors = "byte relay kept " + Bench::duration(relayKept);
    if (!theirs.empty()) {
        spreadText += " with mitmdump:";
        const std::map<std::string, Spread> theirRound = spreads(theirs);
        const double mitmKept = added(theirRound, "mitmdump_kept", "direct_kept");
        const double mitmFresh = added(theirRound, "mitmdump_fresh", "direct_fresh");
        anchors += ", mitmdump kept " + Bench::duration(mitmKept) + " fresh " + Bench::duration(mitmFresh) + " (kept ÷ fresh "
            + Bench::formatted("%.2f", mitmFresh > 0 ? mitmKept / mitmFresh : 0) + ")";
        state.counters["mitmdump_kept_added_us"] = mitmKept * 1e6;
        state.counters["mitmdump_fresh_added_us"] = mitmFresh * 1e6;
    } else {
        anchors += ", mitmdump did not run";
    }
    const std::string context = " (" + std::to_string(keptRounds) + " interleaved rounds; added = median less the direct "
        "path's median; the proxy's thread waited for a core " + Bench::duration(waited) + " an exchange;" + spreadText + ")";
    Bench::reportFigure("added latency on one kept connection, ours ÷ ours on fresh connections "
                            + Bench::formatted("%.2f", oursFresh > 0 ? oursKept / oursFresh : 0) + context,
                        oursKept, cost.cpuSeconds, keptOfFreshLimit * oursFresh,
                        "ours fresh " + Bench::duration(oursFresh) + ", " + anchors, "<= 0.6x ours fresh", "warm");
    Bench::reportFigure("added latency on one kept connection, ours ÷ the byte relay's "
                            + Bench::formatted("%.2f", relayKept > 0 ? oursKept / relayKept : 0),
                        oursKept, cost.cpuSeconds, keptOfRelayLimit * relayKept, anchors, "<= 3x the byte relay's", "warm");
    state.counters["ours_kept_added_us"] = oursKept * 1e6;
    state.counters["ours_fresh_added_us"] = oursFresh * 1e6;
    state.counters["relay_kept_added_us"] = relayKept * 1e6;
    state.counters["origin_connections"] = origin.accepted();
}
BENCHMARK(ProxyKeptConnection)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

static void ProxyLatency(benchmark::State& state)
{
    BenchOrigin origin;
    if (!origin.isListening()) {
        state.SkipWithError("no loopback port");
        return;
    }
    ProxyUnderTest proxy;
    for (auto _ : state) {
        measureLatency(state, origin, proxy, nullptr, "");
        const Mitmdump mitmdump;
        state.counters["mitmdump_ran"] = mitmdump.isReady() ? 1 : 0;
        if (!mitmdump.isReady()) {
            Bench::addLine("MEASURE p99 added latency beside mitmdump | mitmdump did not run | MISSED");
            continue;
        }
        const double theirsBefore = mitmdump.cpuSeconds();
        const double waitedBefore = proxyThreadsWaitSeconds();
        std::map<std::string, Spread> spreads;
        const Bench::RunCost ours = Bench::timeInProcess(
            [&] { spreads = measureLatency(state, origin, proxy, &mitmdump, "beside_mitmdump_"); });
        if (spreads.empty())
            continue;
        // Two proxied exchanges a round.
        const double waitedPerExchange = (proxyThreadsWaitSeconds() - waitedBefore) / (2.0 * latencyRounds);
        state.counters["beside_mitmdump_proxy_waited_for_a_core_us"] = waitedPerExchange * 1e6;
        const std::string load = "; direct p99 " + Bench::duration(spreads.at("direct").p99 / 1e6)
            + " over its median " + Bench::duration(spreads.at("direct").median / 1e6)
            + "; the proxy's thread waited for a core " + Bench::duration(waitedPerExchange) + " an exchange";
        const std::string anchor = "mitmdump " + Bench::duration(addedP99Seconds(spreads, "mitmdump")) + " (cpu "
            + Bench::duration(mitmdump.cpuSeconds() - theirsBefore) + ")";
        for (const char* path : {"capture_on", "capture_off"})
            Bench::reportFigure(std::string("p99 added latency beside mitmdump, ") + path + " (" + std::to_string(latencyRounds)
                                    + " interleaved rounds; cpu ours is this process: clients, origin and proxy" + load + ")",
                                addedP99Seconds(spreads, path), ours.cpuSeconds, addedP99Limit, anchor, "<= 1 ms",
                                "warm");
    }
}
BENCHMARK(ProxyLatency)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Each round fetches the reply directly, proxied, tunnelled and through the
// splice relay; the proxied and tunnelled fetches are paired with that
// round's direct fetch and with its relayed one.
static void ProxyThroughput(benchmark::State& state)
{
    BenchOrigin origin;
    ProxyUnderTest proxy;
    SpliceRelay splicing(origin.port());
    const QByteArray path = "/bytes/" + QByteArray::number(gibibyte);
    Bench::Pairs proxied, tunnelled, relayed;
    bool whole = true;
    const auto timed = [&whole](const std::function<double()>& fetch) {
        return Bench::timeInProcess([&] { whole = fetch() > 0 && whole; });
    };
    for (auto _ : state) {
        for (int round = 0; round < std::max(throughputPairs, Bench::wantedPairs()); ++round) {
            Bench::RunCost direct;
            const std::function<void()> fetches[] = {
                [&] { direct = timed([&] { return fetchRate(origin.port(), directRequest(origin.port(), path)); }); },
                [&] { proxied.ours.push_back(timed([&] { return fetchRate(proxy.port(), proxiedRequest(origin.port(), path)); })); },
                [&] { tunnelled.ours.push_back(timed([&] { return tunnelRate(proxy.port(), origin.port()); })); },
                [&] { relayed.ours.push_back(timed([&] { return fetchRate(splicing.port(), directRequest(origin.port(), path)); })); },
            };
            // The order turns each round, so that none always follows
            // another or goes first.
            for (size_t index = 0; index < std::size(fetches); ++index)
                fetches[(index + size_t(round)) % std::size(fetches)]();
            for (Bench::Pairs* pairs : {&proxied, &tunnelled, &relayed})
                pairs->anchor.push_back(direct);
        }
    }
    if (!whole) {
        state.SkipWithError("a fetch came back short");
        return;
    }
    // No relay comes near a direct transfer here: the splice relay, which
    // only moves the bytes, took 1.7 to 2.3 times its time (medians of
    // fifteen pairs, at loads of 30 to 47). It is the limit.
    const Bench::Goal limit{1.1, std::nullopt, "time <= 1.1x the splice relay's (median pair)"};
    Bench::reportPairs("1 GiB reply through the splice relay, the limit", "direct", relayed, {}, "warm");
    for (const auto& [name, pairs] : {std::pair{"proxy", &proxied}, std::pair{"tunnel", &tunnelled}}) {
        const std::vector<double> ofDirect = pairs->ratios(&Bench::RunCost::wallSeconds);
        Bench::reportPairs(std::string("1 GiB reply through the ") + name + " (ours / direct min "
                               + Bench::formatted("%.3f", Bench::minimumOf(ofDirect)) + " median "
                               + Bench::formatted("%.3f", Bench::medianOf(ofDirect)) + " max "
                               + Bench::formatted("%.3f", Bench::maximumOf(ofDirect)) + ")",
                           "splice relay", Bench::Pairs{pairs->ours, relayed.ours}, limit, "warm");
    }
    const double directTime = Bench::medianOf(proxied.column(proxied.anchor, &Bench::RunCost::wallSeconds));
    state.counters["direct_GBps"] = directTime > 0 ? double(gibibyte) / directTime / 1e9 : 0;
    state.counters["proxied_of_direct"] = 1 / Bench::medianOf(proxied.ratios(&Bench::RunCost::wallSeconds));
    state.counters["tunnel_of_direct"] = 1 / Bench::medianOf(tunnelled.ratios(&Bench::RunCost::wallSeconds));
    state.counters["splice_relay_of_direct"] = 1 / Bench::medianOf(relayed.ratios(&Bench::RunCost::wallSeconds));
}
BENCHMARK(ProxyThroughput)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

static void ProxyLatencyBesideIdleTunnels(benchmark::State& state)
{
    BenchOrigin origin;
    ProxyUnderTest proxy;
    // One exchange first, so that what every run needs is already made.
    exchangeMicroseconds(proxy.port(), proxiedRequest(origin.port()));
    const qint64 before = residentKilobytes();
    std::vector<int> tunnels;
    const QByteArray connect = "CONNECT 127.0.0.1:" + QByteArray::number(origin.sinkPort()) + " HTTP/1.1\r\n\r\n";
    for (int count = 0; count < idleTunnels; ++count) {
        const int socket = BenchSockets::connect(proxy.port());
        QByteArray answer;
        if (socket < 0 || !BenchSockets::sendAll(socket, connect.constData(), size_t(connect.size()))
            || !BenchSockets::readUntil(socket, "\r\n\r\n", answer) || !answer.startsWith("HTTP/1.1 200")) {
            state.SkipWithError("a tunnel did not open");
            return;
        }
        tunnels.push_back(socket);
    }
    const qint64 after = residentKilobytes();
    for (auto _ : state)
        measureLatency(state, origin, proxy, nullptr, "idle_tunnels_");
    state.counters["rss_before_tunnels_kib"] = double(before);
    state.counters["rss_with_tunnels_kib"] = double(after);
    state.counters["rss_per_tunnel_bytes"] = double(after - before) * 1024 / idleTunnels;
    for (int socket : tunnels)
        ::close(socket);
}
BENCHMARK(ProxyLatencyBesideIdleTunnels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
