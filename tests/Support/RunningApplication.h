#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <sys/resource.h>

// The real application, started as its own process with its own support
// folder and, unless `settings` says otherwise, headless.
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

    // Waits until the log (standard error) holds `text`; false once the time
    // is up or the application has ended.
    bool waitForOutput(const QString& text, int timeoutMs);
    QProcess& process() { return m_process; }
    QString output();
    // The first sanitizer report in `output` and all that follows it; empty
    // where there is none.
    static QString sanitizerReport(const QString& output);

private:
    QProcess m_process;
    QString m_output;
};
