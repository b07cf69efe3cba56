#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <sys/resource.h>

// The real application, started as its own process with its own support
// folder and, unless `settings` says otherwise, headless.
class RunningApplication {
public:
    // `settings` are laid over the environment; `descriptorLimit`, when
    // given, caps the application's open files.
    explicit RunningApplication(const QString& home, const QProcessEnvironment& settings = {}, rlim_t descriptorLimit = 0);
    ~RunningApplication();

    // Waits until the log (standard error) holds `text`; false once the time
    // is up or the application has ended.
    bool waitForOutput(const QString& text, int timeoutMs);
    QProcess& process() { return m_process; }
    QString output();

private:
    QProcess m_process;
    QString m_output;
};
