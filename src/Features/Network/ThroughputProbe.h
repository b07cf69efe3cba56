#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace Features::Network {

// Measures how fast bytes move in one direction between the machine and the
// speed-test service: keeps `streams` transfers going for `duration`, leaves
// the warm-up out of the figure and reports a live rate about five times a
// second. The transfers run on the probe's own thread; `onSample` and `done`
// are called there and must only hand their value on. Durations are on the
// monotonic clock.
class ThroughputProbe {
public:
    enum class Direction { download, upload };
    struct Phase {
        Direction direction = Direction::download;
        int streams = 4;
        double warmUp = 1.5;  // seconds
        double duration = 8;  // seconds, warm-up included
    };

    static constexpr qint64 downloadBytes = 50'000'000;
    static constexpr qint64 uploadBytes = 25'000'000;
    static constexpr int sampleIntervalMs = 200;
    static constexpr int requestTimeoutMs = 30'000;

    // `origin` is the service's address (scheme, host and port).
    explicit ThroughputProbe(QUrl origin);
    ~ThroughputProbe();

    // Runs one phase; `done` gets the rate over the window after the
    // warm-up, in bytes per second, or 0 when nothing could be measured.
    void measure(const Phase& phase, std::function<void(double)> onSample, std::function<void(double)> done);
    // Ends the current phase at once; safe at any time and more than once.
    void stop();

    // The figure of a window: bytes over seconds, 0 when either is not positive.
    static double rate(uint64_t baseline, uint64_t final, double elapsed);

private:
    class Worker;

    QUrl m_origin;
    std::unique_ptr<QThread> m_thread;
    Worker* m_worker = nullptr;
};

} // namespace Features::Network
