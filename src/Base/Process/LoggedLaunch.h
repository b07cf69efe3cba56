#pragma once

#include "Base/Log/Logger.h"
#include "Base/Process/ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Base {

// Starts a program that may outlive us (an opener, an editor, a mail
// program) in a session of its own. What it writes on its standard output
// and error goes into a small file in memory, never into our own streams;
// when it exits it is reaped, its lines go to `log` and `done` hears how it
// ended. A program still running when we quit goes on; its lines are lost.
// GUI thread: `done` runs on the thread that started it.
class LoggedLaunch {
public:
    struct Ending {
        int status = 0; // the exit code, or the signal that ended it
        bool signalled = false;
        bool succeeded() const { return !signalled && status == 0; }
    };

    // What is kept of the output: the first bytes, the rest refused to the
    // program's writes.
    static constexpr qsizetype keptBytes = 64 * 1024;
    static constexpr int loggedLines = 40;

    // False when it could not be started; `failure` then holds errno and
    // `done` is never called. Output and error of `launch` are taken over.
    static bool start(ChildProcess::Launch launch, const Logger& log, std::function<void(Ending)> done = {},
                      int* failure = nullptr);

    // The output's lines as they are logged: blank ones dropped, at most
    // `loggedLines`, and each argument the program was given (a path, an
    // address) shown as "<argument>", so the person's file names stay out.
    static QStringList lines(const QByteArray& output, const QStringList& arguments);
};

} // namespace Base
