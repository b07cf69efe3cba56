#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Network {

// Whether each of the last 40 checks reached the host.
class ConnectivityHistory {
public:
    struct Check {
        QDateTime at;
        bool wasReachable = false;
        bool operator==(const Check&) const = default;
    };

    static constexpr int capacity = 40;

    const QList<Check>& checks() const { return m_checks; }

    void record(bool reachable, const QDateTime& at);
    // "3 of 12 did not answer", "12 checks, all answered"; none below two checks.
    std::optional<QString> summary() const;

    bool operator==(const ConnectivityHistory&) const = default;

private:
    QList<Check> m_checks;
};

} // namespace Features::Network
