#pragma once

#include "Features/NetworkInspector/Http/BodyKind.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// A request or reply body as an exchange keeps it: its first bytes, how many
// there were in all, and what the kept bytes are.
struct CapturedBody {
    // However large the configured limit, no body keeps more than this.
    static constexpr qint64 largestKept = 16 * 1024 * 1024;

    QByteArray data;
    qint64 totalBytes = 0; // never less than data's size
    BodyKind kind = BodyKind::empty;

    bool operator==(const CapturedBody&) const = default;

    // The body of `bytes`: at most `limit` of them kept (a negative limit
    // keeps none), the total given or their count but never less than what
    // was kept, the kind decided from the kept bytes.
    static CapturedBody make(QByteArrayView bytes, const std::optional<QString>& contentType,
                             std::optional<qint64> total, qint64 limit);
    // The limit a configured maximum gives: at least 0, at most largestKept.
    static qint64 keptLimit(qint64 maximumBodyBytes);

    // Fewer bytes were kept than the body had.
    bool isCut() const { return totalBytes > data.size(); }
    // A json body's text printed with two spaces per level, members and
    // numbers as written; none for other kinds or text that does not parse.
    std::optional<QString> prettyJson() const;
};

} // namespace Features::NetworkInspector
