#pragma once

#include "Features/NetworkInspector/Http/CapturedBody.h"
#include "Features/NetworkInspector/Traffic/ExchangeTiming.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QString>

#include <optional>

namespace Features::NetworkInspector {

struct CapturedExchange;

// What became known of a kept exchange after it was first reported: the
// client's program, the whole request body, the reply, how long it took and
// where the time went, a tunnel's byte counts, or why it failed. Each part
// is set only when it arrived, and a plain value, so it crosses from the
// proxy's thread as data and says what it changes.
struct ExchangeUpdate {
    // The reply as the proxy or a replay read it; no status or headers when
    // its head was not HTTP.
    struct Reply {
        std::optional<qint64> statusCode;
        HttpMessage::Headers headers;
        CapturedBody body;
        bool operator==(const Reply&) const = default;
    };

    struct TunnelBytes {
        qint64 up = 0;
        qint64 down = 0;
        bool operator==(const TunnelBytes&) const = default;
    };

    std::optional<QString> processName = std::nullopt;
    std::optional<CapturedBody> requestBody = std::nullopt;
    std::optional<Reply> reply = std::nullopt;
    std::optional<double> duration = std::nullopt;
    std::optional<ExchangeTiming> timing = std::nullopt;
    // Kept only by an exchange that is a tunnel.
    std::optional<TunnelBytes> tunnelBytes = std::nullopt;
    // The sentence the exchange failed with.
    std::optional<QString> failure = std::nullopt;

    bool operator==(const ExchangeUpdate&) const = default;

    void applyTo(CapturedExchange& exchange) const;
};

} // namespace Features::NetworkInspector
