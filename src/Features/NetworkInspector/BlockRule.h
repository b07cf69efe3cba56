#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace Features::NetworkInspector {

// A rule that makes the proxy refuse matching requests: a host with every
// sub-domain, optionally a path prefix and an app. Held in memory only. The
// app is matched against a program's name, which any program can take: a
// convenience, not a control.
struct BlockRule {
    QUuid id = QUuid::createUuid();
    QString pattern; // as typed: case, spaces and a leading scheme are allowed
    std::optional<QString> app;
    bool isEnabled = true;

    bool operator==(const BlockRule&) const = default;

    // Trimmed, lower case, without a leading "https://" then "http://".
    static QString normalise(const QString& pattern);

    // The pattern's host, keeping a leading "*.".
    QString host() const;
    // From the pattern's first "/" to its end; none without one.
    std::optional<QString> path() const;
    bool isValid() const;
    // "host/path", then " for " and the app when there is one.
    QString summary() const;

    // `path` is none for a tunnel, `processName` none when the client is unknown.
    bool matches(const QString& requestHost, const std::optional<QString>& requestPath,
                 const std::optional<QString>& processName) const;

private:
    bool hasApp() const { return app && !app->isEmpty(); }
    QString ruleHost() const;
};

} // namespace Features::NetworkInspector
