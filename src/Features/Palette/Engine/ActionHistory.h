#pragma once

#include <QHash>
#include <QString>

namespace Features::Palette {

// When each remembered palette row last ran, by row id, in seconds since
// 1970. Lifts rows run before and lists the newest under "Recent".
struct ActionHistory {
    static constexpr int limit = 40;

    QHash<QString, double> lastRun;

    // Sets the id's time; beyond the limit only the newest entries stay.
    void record(const QString& id, double now);

    friend bool operator==(const ActionHistory&, const ActionHistory&) = default;
};

} // namespace Features::Palette
