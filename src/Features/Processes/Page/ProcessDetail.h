#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Features::Processes {

// What the detail pane shows of one process and which of its controls may
// be used, worked out afresh at every sample.
class ProcessDetail {
public:
    struct Measurement {
        QString title;
        QString value;
        std::optional<QString> second; // below the value, as upload under download
        bool operator==(const Measurement&) const = default;
    };
    struct Fact {
        QString title;
        QString value;
        bool operator==(const Fact&) const = default;
    };
    struct Controls {
        bool showsResume = false; // in place of Suspend
        bool suspendOrResumeEnabled = false;
        bool quitEnabled = false; // Quit and Force Quit
        bool revealEnabled = false;
        bool quitTreeEnabled = false;
        bool relaunchEnabled = false;
        // The Copy menu: title and the text it copies.
        QList<std::pair<QString, QString>> copies;
    };

    // Shown while nothing is selected.
    static QString note();
    static QString lifetime(double seconds);
    static QList<Measurement> measurements(const RunningProcess& process);
    // `now` in seconds since 1970; the nearest listed parent and the children from the service.
    static QList<Fact> facts(const RunningProcess& process, double now, const std::optional<RunningProcess>& parent,
                             qsizetype children);
    // The arguments after the program's own name; none without any.
    static std::optional<QString> arguments(const std::optional<QStringList>& launchArguments);
    static Controls controls(const RunningProcess& process, qint32 ownPid, bool quitPlanIsEmpty);
};

} // namespace Features::Processes
