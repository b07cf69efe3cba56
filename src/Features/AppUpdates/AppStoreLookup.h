#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace Features::AppUpdates {

// The store's public lookup request for an app and the reading of its reply.
// Kept as plain code: no app of this desktop carries a store receipt, so
// nothing asks the store.
class AppStoreLookup {
public:
    struct Result {
        QString version;
        qint64 trackID = 0;
        std::optional<QString> minimumOSVersion;
        bool operator==(const Result&) const = default;
    };

    static std::optional<QUrl> url(const QString& bundleID, const QString& country);
    static std::optional<Result> parse(const QByteArray& reply);
};

} // namespace Features::AppUpdates
