#include "Features/Network/ThroughputProbe.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace Features::Network {

// Lives on the probe's thread: its session, transfers and timers.
class ThroughputProbe::Worker : public QObject {
public:
    explicit Worker(QUrl origin) : m_origin(std::move(origin)) {}

    std::atomic<bool> stopped{false};
    std::atomic<uint64_t> byteCount{0};

    void begin(const Phase& phase, std::function<void(double)> onSample, std::function<void(double)> done)
    {
        finish();
        ++m_phaseId;
        m_direction = phase.direction;
        byteCount = 0;
        stopped = false;
        m_onSample = std::move(onSample);
        m_done = std::move(done);
        m_active = true;
        m_baselineTaken = false;
        m_clock.start();
        m_deadlineNs = qint64(phase.duration * 1e9);
        m_session = std::make_unique<QNetworkAccessManager>();
        m_session->setCache(nullptr);
        for (int i = 0; i < phase.streams; ++i)
            startTransfer();

        m_lastCount = 0;
        m_lastNs = 0;
        m_sampler = std::make_unique<QTimer>();
        m_sampler->setTimerType(Qt::PreciseTimer);
        connect(m_sampler.get(), &QTimer::timeout, this, [this] { takeSample(); });
        m_sampler->start(sampleIntervalMs);
        m_warmUpEnd = singleShot(qint64(phase.warmUp * 1000), [this] { takeBaseline(); });
        m_phaseEnd = singleShot(qint64(phase.duration * 1000), [this] { finish(); });
    }

    // Ends the phase in progress, if any, with what was measured so far.
    void finish()
    {
        if (!m_active)
            return;
        m_active = false;
        stopped = true;
        m_sampler.reset();
        m_warmUpEnd.reset();
        m_phaseEnd.reset();
        const uint64_t final = byteCount;
        if (!m_baselineTaken) {
            m_baseline = final;
            m_windowStartNs = m_clock.nsecsElapsed();
        }
        const double elapsed = double(m_clock.nsecsElapsed() - m_windowStartNs) / 1e9;
        // Deleting the session aborts its transfers; their completions find the phase over.
        m_session.reset();
        const auto done = std::exchange(m_done, nullptr);
        m_onSample = nullptr;
        if (done)
            done(ThroughputProbe::rate(m_baseline, final, elapsed));
    }

    void endSession()
    {
        if (m_active)
            return finish();
        m_session.reset();
    }

private:
    std::unique_ptr<QTimer> singleShot(qint64 ms, std::function<void()> action)
    {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer.get(), &QTimer::timeout, this, std::move(action));
        timer->start(int(std::max<qint64>(ms, 0)));
        return timer;
    }

    void takeBaseline()
    {
        m_baseline = byteCount;
        m_windowStartNs = m_clock.nsecsElapsed();
        m_baselineTaken = true;
    }

    void takeSample()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const uint64_t count = byteCount;
        const double dt = double(now - m_lastNs) / 1e9;
        if (dt > 0 && count >= m_lastCount && m_onSample)
            m_onSample(double(count - m_lastCount) / dt);
        m_lastNs = now;
        m_lastCount = count;
    }

    void startTransfer()
    {
        if (!m_session || stopped || m_clock.nsecsElapsed() >= m_deadlineNs)
            return;
        QUrl url = m_origin;
        QNetworkReply* reply = nullptr;
        const quint64 phaseId = m_phaseId;
        if (m_direction == Direction::download) {
            url.setPath(QStringLiteral("/__down"));
            url.setQuery(QStringLiteral("bytes=%1").arg(downloadBytes));
            reply = m_session->get(request(url));
            connect(reply, &QNetworkReply::readyRead, this, [this, reply, phaseId] {
                const qint64 available = reply->bytesAvailable();
                // Only the length counts; the body is dropped as it comes.
                reply->skip(available);
                if (phaseId == m_phaseId && m_direction == Direction::download)
                    byteCount += uint64_t(available);
            });
        } else {
            if (m_uploadBody.isEmpty())
                m_uploadBody = QByteArray(uploadBytes, '\0');
            url.setPath(QStringLiteral("/__up"));
            QNetworkRequest upload = request(url);
            upload.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            reply = m_session->post(upload, m_uploadBody);
            auto previous = std::make_shared<qint64>(0);
            connect(reply, &QNetworkReply::uploadProgress, this, [this, previous, phaseId](qint64 sent, qint64) {
                const qint64 increment = sent - *previous;
                *previous = sent;
                if (increment > 0 && phaseId == m_phaseId && m_direction == Direction::upload)
                    byteCount += uint64_t(increment);
            });
        }
        connect(reply, &QNetworkReply::finished, this, [this, reply, phaseId] {
            reply->deleteLater();
            if (phaseId == m_phaseId)
                startTransfer();
        });
    }

    static QNetworkRequest request(const QUrl& url)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setTransferTimeout(requestTimeoutMs);
        return request;
    }

    QUrl m_origin;
    std::unique_ptr<QNetworkAccessManager> m_session;
    Direction m_direction = Direction::download;
    quint64 m_phaseId = 0;
    bool m_active = false;
    QElapsedTimer m_clock;
    qint64 m_deadlineNs = 0;
    bool m_baselineTaken = false;
    uint64_t m_baseline = 0;
    qint64 m_windowStartNs = 0;
    uint64_t m_lastCount = 0;
    qint64 m_lastNs = 0;
    std::unique_ptr<QTimer> m_sampler;
    std::unique_ptr<QTimer> m_warmUpEnd;
    std::unique_ptr<QTimer> m_phaseEnd;
    QByteArray m_uploadBody;
    std::function<void(double)> m_onSample;
    std::function<void(double)> m_done;
};

ThroughputProbe::ThroughputProbe(QUrl origin) : m_origin(std::move(origin)), m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("com.tessary.app.speedtest"));
    m_worker = new Worker(m_origin);
    m_worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

ThroughputProbe::~ThroughputProbe()
{
    stop();
    // The worker's session and timers belong to its thread: they go before it ends.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->endSession(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void ThroughputProbe::measure(const Phase& phase, std::function<void(double)> onSample, std::function<void(double)> done)
{
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, phase, onSample = std::move(onSample), done = std::move(done)]() mutable {
        worker->begin(phase, std::move(onSample), std::move(done));
    });
}

void ThroughputProbe::stop()
{
    m_worker->stopped = true;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->endSession(); });
}

double ThroughputProbe::rate(uint64_t baseline, uint64_t final, double elapsed)
{
    if (final < baseline || elapsed <= 0)
        return 0;
    return double(final - baseline) / elapsed;
}

} // namespace Features::Network
