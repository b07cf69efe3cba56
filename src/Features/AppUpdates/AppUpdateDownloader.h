#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Features::AppUpdates {

// Fetches update feeds: https only (the scheme in any letter case), a plain
// GET asking for the first 64 KiB, 10 seconds without a byte and 15 in all,
// at most 2 MiB, a 2xx status. Six at a time; the rest wait their turn.
// Nothing is kept between requests. GUI thread.
class AppUpdateDownloader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QByteArray> body)>;

    struct Limits {
        int transferMilliseconds = 10'000;
        int totalMilliseconds = 15'000;
        qint64 maxBytes = 2 * 1024 * 1024;
        int inFlight = 6;
        qint64 rangeBytes = 64 * 1024;
    };

    // `tls`: the trust a test gives its own server; the system's otherwise.
    explicit AppUpdateDownloader(std::optional<QSslConfiguration> tls = std::nullopt);
    AppUpdateDownloader(std::optional<QSslConfiguration> tls, Limits limits);
    ~AppUpdateDownloader() override;

    // `done` runs on this thread once, with the body or with nothing. A URL
    // that is not https is refused without a request.
    void fetch(const QUrl& url, Done done);
    // Drops every waiting and running request; their `done` never runs.
    void cancelAll();

    int running() const { return m_running; }
    int mostInFlight() const { return m_mostInFlight; }

private:
    struct Request {
        QUrl url;
        Done done;
    };
    void startWaiting();
    void start(Request request);

    std::optional<QSslConfiguration> m_tls;
    Limits m_limits;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::deque<Request> m_waiting;
    int m_running = 0;
    int m_mostInFlight = 0;
    quint64 m_epoch = 0;
};

} // namespace Features::AppUpdates
