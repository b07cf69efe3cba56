#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Features::NetworkInspector {

// The running counts behind TrafficStatistics for exchanges kept oldest
// first, brought up to date as exchanges are appended, changed where they
// stand and dropped from the front, so reading the figures needs no pass
// over every exchange's strings. The exchanges stay with the caller, who
// hands them back to read the figures. Pure.
class TrafficTally {
public:
    void append(const CapturedExchange& exchange);
    // Before the oldest exchange goes.
    void dropFront(const CapturedExchange& oldest);
    // Around a change of the exchange at `position`: its counts come out
    // before and go back in after.
    void retract(qsizetype position, const CapturedExchange& before);
    void restore(qsizetype position, const CapturedExchange& after);
    void clear();
    qsizetype size() const { return m_moments.size(); }

    // For readers that follow the exchanges themselves: the oldest's
    // sequence number (the first appended is 0), a number no other emptied
    // or new tally has, and stamps that grow with every exchange appended
    // or changed, so a reader redoes only what came or changed since.
    qint64 front() const { return m_front; }
    quint64 generation() const { return m_generation; }
    quint64 stamp() const { return m_stamp; }
    quint64 stampAt(qsizetype position) const { return m_moments[position].stamp; }

    // The figures for `exchanges`, the very list this tally followed.
    TrafficStatistics statistics(const QList<CapturedExchange>& exchanges, const QDateTime& now) const;

    // Derived from the exchanges, so equal whenever they are.
    friend bool operator==(const TrafficTally&, const TrafficTally&) { return true; }

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(QStringView text) const
        {
            return std::hash<std::u16string_view>{}(
                {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())});
        }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    template<typename Value> using TextMap = std::unordered_map<QString, Value, TextHash, TextEqual>;

    // What the last five minutes need of an exchange, read in one sweep.
    struct Moment {
        qint64 started = 0; // ms since the epoch
        qint64 bytes = 0;
        quint64 stamp = 0;
    };
    // A failing exchange as its endpoint's row shows it when it is the latest.
    struct Failing {
        QString reason; // "HTTP 404", or the sentence the failure was recorded with
        QDateTime startedAt;
    };
    // One failing endpoint's exchanges by their sequence number (the first
    // appended is 0): the earliest names the host its row filters by.
    struct Endpoint {
        std::map<qint64, QString> failing; // sequence → "host:… is:error"
        std::map<std::pair<qint64, qint64>, Failing> failingByStart; // (started, sequence)
    };
    // An endpoint's timed exchanges, the longest and then the earliest
    // first, each with its host: (-duration, sequence) → host.
    using Timed = std::map<std::pair<double, qint64>, QString>;

    void count(const CapturedExchange& exchange, qint64 sequence, int sign);
    static quint64 nextGeneration();
    static void bump(TextMap<qint64>& counts, QStringView name, int sign);

    QList<Moment> m_moments;
    qint64 m_front = 0; // the sequence number of the oldest
    quint64 m_generation = nextGeneration();
    quint64 m_stamp = 0;
    qint64 m_failed = 0;
    qint64 m_slow = 0;
    qint64 m_blocked = 0;
    qint64 m_uploaded = 0;
    qint64 m_downloaded = 0;
    TextMap<qint64> m_hosts;
    TextMap<qint64> m_apps;
    std::array<qint64, 14> m_buckets{}; // 0xx to 9xx, then blocked, failed, pending and tunnel
    TextMap<qint64> m_otherBuckets; // codes outside 0 to 999
    TextMap<Endpoint> m_endpoints;
    TextMap<Timed> m_timed;
    // Each timed endpoint by its longest: (-duration, endpoint), the slowest first.
    std::set<std::pair<double, QString>> m_slowest;
    std::unordered_map<qint64, QString> m_httpReasons;
    std::u16string m_endpointBuffer;
};

} // namespace Features::NetworkInspector
