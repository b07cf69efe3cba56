#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A test whose body needs a process of its own (on an X display, or with
// nothing an earlier test settled) runs it alone in a copy of the test
// program. The copy's waits end before the parent stops waiting for it (the
// copy is told its deadline), and what it printed is shown however it ended.
class TestCopy {
public:
    // How long a parent waits for its copy by default: below ctest's bound
    // on a test.
    static constexpr int boundMs = 100'000;
    // What the copy's deadline leaves it to end and print in.
    static constexpr int endingMs = 15'000;

    enum class Skipped { fails, skips };

    // Runs `test` in a copy with `arguments` and `environment` laid over
    // this process's, for `waitMs` at most. The parent passes where the
    // copy's test passed, and fails with all the copy printed otherwise;
    // where the copy's test skipped, as `skipped` says.
    static void run(const QString& test, const QStringList& arguments, const QProcessEnvironment& environment,
                    Skipped skipped, int waitMs = boundMs);

    // For a test of what a process settles once (GLib's settings backend
    // and configuration folder): true where this run holds only this test;
    // otherwise false once the test has run alone in a copy, whose outcome
    // is the test's.
    static bool runsAloneHere();
};
