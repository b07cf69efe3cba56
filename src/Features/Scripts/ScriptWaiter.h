#pragma once

#include "Features/Scripts/UserScript.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace Features::Scripts {

// Runs a script to its end for automation, which waits for what it prints.
// Independent of the palette's runner: several waits may run at once.
class ScriptWaiter {
public:
    struct Outcome {
        enum class Kind { finished, couldNotStart, timedOut };
        Kind kind;
        QString output = {}; // finished: the output, trimmed; couldNotStart: why
        int status = 0;
        bool wasCut = false;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    using Done = std::function<void(const Outcome&)>;

    // At most this much output is kept; the rest is read and dropped.
    static constexpr qsizetype outputCap = 65536;

    // `done` is called once, on the GUI thread: at the end, at a start
    // failure, or at the deadline, when the script's group is stopped.
    static void run(const UserScript& script, const QStringList& arguments, const std::optional<QString>& path,
                    std::chrono::milliseconds deadline, Done done);
};

} // namespace Features::Scripts
