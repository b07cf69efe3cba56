#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Platform {

// The desktop's general clipboard, read-only. Every call may be made from any
// thread and blocks only its caller.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Every URL on the pasteboard in its order, file URLs and others.
    virtual QList<QUrl> urls() const = 0;
    // The bytes of one MIME type; empty when there are none.
    virtual QByteArray data(const QString& mimeType) const = 0;
    // The plain text, empty included; nothing when the pasteboard has none.
    virtual std::optional<QString> text() const = 0;
};

} // namespace Platform
