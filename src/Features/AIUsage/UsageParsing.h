#pragma once

#include "Features/AIUsage/CodexLimit.h"
#include "Features/AIUsage/UsageEvent.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace Features::AIUsage {

// The two record-line readers and their shared date reader. Only counts,
// model names, folder names and ids leave a line; prompts and replies are
// passed over unread. Pure apart from the Codex state the caller owns.
class UsageParsing {
public:
    // What a Codex file's earlier lines said, carried from line to line.
    struct CodexState {
        QString model = QStringLiteral("unknown");
        QString project = QStringLiteral("Unknown");
        QString session;
        std::optional<int64_t> lastTotal;

        bool operator==(const CodexState&) const = default;
    };

    // One thing a Codex line yields: a counted reply or the windows it reported.
    using CodexItem = std::variant<UsageEvent, QList<CodexLimit>>;

    struct ClaudeReply {
        QString key; // message id, "|", request id
        UsageEvent event;
    };

    static std::optional<ClaudeReply> claude(QByteArrayView line);
    static QList<CodexItem> codex(QByteArrayView line, CodexState& state);

    // RFC 3339: date, "T", time with colons, optional fraction, then "Z" or
    // an offset. Nothing for any other form.
    static std::optional<QDateTime> dateFromText(QStringView text);
    static std::optional<QDateTime> date(const std::optional<QString>& text);

    // Seconds since 1970 as a date, when finite and within ±1e11 s.
    static std::optional<QDateTime> epochSeconds(double seconds);

    // The last path component of a folder; "/" for the root.
    static QString lastComponent(const QString& folder);
};

} // namespace Features::AIUsage
