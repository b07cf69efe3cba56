#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Features::Sound {

// What device priority remembers of one kind (outputs or inputs) between
// passes, in memory only. Times are milliseconds of a steady clock.
struct AudioPriorityState {
    // Connected at the end of the last pass.
    QSet<QString> known;
    // The default at the end of the last pass; after a switch, its target.
    std::optional<QString> lastDefault;
    // Devices that appeared, with when a pass first saw them.
    QHash<QString, qint64> appearedAt;
    // When the person last chose the default themselves.
    std::optional<qint64> userChoseAt;
    bool lostPrevious = false;
    // The last switch made here: to which device, and when.
    std::optional<std::pair<QString, qint64>> ours;

    // The state at start: what is connected and the default, no choice.
    static AudioPriorityState starting(const QStringList& present, const std::optional<QString>& current);
};

} // namespace Features::Sound
