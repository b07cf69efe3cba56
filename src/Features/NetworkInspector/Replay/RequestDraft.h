#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace Features::NetworkInspector {

struct CapturedExchange;

// A captured request as the person edits it before sending it again: four
// texts, checked and turned into a request without side effects.
struct RequestDraft {
    // What the draft sends: one value per header name, later lines winning.
    struct Request {
        QUrl url;
        QByteArray method;
        QList<std::pair<QByteArray, QByteArray>> headers;
        std::optional<QByteArray> body;
        static constexpr int timeoutSeconds = 60;
    };
    struct Header {
        QString name;
        QString value;
        bool operator==(const Header&) const = default;
    };

    QString method;
    QString url;
    QString headers; // one "Name: value" per line
    QString body;

    bool operator==(const RequestDraft&) const = default;

    RequestDraft() = default;
    explicit RequestDraft(const CapturedExchange& exchange);

    // Host, Content-Length, Connection and Proxy-Connection: never in a draft, never sent.
    static bool isHopByHop(QStringView name);
    // A token of RFC 9110, as a request line needs: anything else would change the request.
    static bool isValidMethod(QStringView method);

    // The first thing that keeps the draft from being sent.
    std::optional<QString> problem() const;
    // The well-formed header lines in order, duplicates kept.
    QList<Header> parsedHeaders() const;
    std::optional<Request> request() const;

private:
    std::optional<QUrl> parsedUrl() const;
};

} // namespace Features::NetworkInspector
