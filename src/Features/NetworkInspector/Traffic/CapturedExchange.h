#pragma once

#include "Features/NetworkInspector/Http/CapturedBody.h"
#include "Features/NetworkInspector/Traffic/ExchangeTiming.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

namespace Features::NetworkInspector {

// The one record of the inspector: a forwarded request with its reply, or a
// CONNECT tunnel, with how it ended, where its time went and who sent it.
struct CapturedExchange {
    struct Outcome {
        enum class Kind { completed, tunnelled, failed, blocked };
        Kind kind = Kind::completed;
        QString payload; // failed: the sentence shown; blocked: the rule's description

        static Outcome completed() { return {Kind::completed, {}}; }
        static Outcome tunnelled() { return {Kind::tunnelled, {}}; }
        static Outcome failed(QString reason) { return {Kind::failed, std::move(reason)}; }
        static Outcome blocked(QString rule) { return {Kind::blocked, std::move(rule)}; }
        bool operator==(const Outcome&) const = default;
    };
    using Pairs = QList<std::pair<QString, QString>>;

    QUuid id;
    QDateTime startedAt;
    QString method;
    QString url;
    QString host;
    QString path;
    QString scheme;
    HttpMessage::Headers requestHeaders;
    CapturedBody requestBody;
    std::optional<qint64> statusCode;
    HttpMessage::Headers responseHeaders;
    CapturedBody responseBody;
    std::optional<double> duration; // seconds; none while in flight
    Outcome outcome;
    std::optional<QString> processName;
    bool isReplay = false;
    std::optional<ExchangeTiming> timing;
    std::optional<qint64> tunnelBytesUp;
    std::optional<qint64> tunnelBytesDown;

    bool operator==(const CapturedExchange&) const = default;

    // The reply's Content-Type.
    std::optional<QString> contentType() const;
    // What was asked, to group exchanges by: "GET host/path" without the
    // query, or the host alone for a tunnel.
    QString endpoint() const;
    // The URL's query, names and values decoded; an item without "=" has an empty value.
    Pairs queryItems() const;
    // The cookies the reply sets (`inResponse`) or the request sends, as name
    // and value; a cookie with an empty name or value is left out.
    Pairs cookies(bool inResponse) const;
};

} // namespace Features::NetworkInspector
