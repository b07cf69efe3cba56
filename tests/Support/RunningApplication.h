#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <sys/resource.h>

// The real application, started as its own process with its own support
// folder and, unless `settings` says otherwise, headless. Its end is judged
// whole: however it ends (by itself, by quit() or at the end of the test),
// an exit other than a clean one fails the test, unless the test killed it
// itself; a hang at quit fails it with the application's last lines; and
// so does any sanitizer report it printed.
class RunningApplication {
public:
    // A home without settings is a first launch, greeted by the welcome
    // window; unless asked for, the home is given the settings of a person
    // who has been through it (and has seen every release's notes) first.
    enum class Greeting { pastIt, shown };

    // `settings` are laid over the environment; `descriptorLimit`, when
    // given, caps the application's open files.
    explicit RunningApplication(const QString& home, const QProcessEnvironment& settings = {}, rlim_t descriptorLimit = 0,
                                Greeting greeting = Greeting::pastIt);

    // Adds those settings to `home`'s, where it has none of its own for them.
    static void startPastTheGreeting(const QString& home);
    ~RunningApplication();

    // How long a quit may take before it counts as a hang: the teardown's
    // bound, with LeakSanitizer's check at exit.
    static constexpr int quitBoundMs = 30'000;

    // Waits until the log (standard error) holds `text`; false once the time
    // is up or the application has ended.
    bool waitForOutput(const QString& text, int timeoutMs);
    // Quits it with SIGTERM, as the session does, and waits for its end;
    // false, the test failed, where it did not end within `boundMs`.
    bool quit(int boundMs = quitBoundMs);
    // Waits for the application to end by itself; false once the time is up.
    bool waitForEnd(int timeoutMs);
    // Kills it with SIGKILL, as a crash would; that end is not judged.
    void kill();
    QProcess& process() { return m_process; }
    QString output();
    // The first sanitizer report in `output` and all that follows it; empty
    // where there is none.
    static QString sanitizerReport(const QString& output);

private:
    // The exit status read once it ended, with the last log lines.
    void judgeEnd();
    QString lastLines();

    QProcess m_process;
    QString m_output;
    bool m_killed = false;
    bool m_judged = false;
};
