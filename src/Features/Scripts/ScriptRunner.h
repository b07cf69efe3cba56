#pragma once

#include "Shell/Services/ScriptRun.h"
#include "Features/Scripts/UserScript.h"

#include <QElapsedTimer>
#include <QStringDecoder>

#include <memory>

namespace Features::Scripts {

class ScriptPath;
class ScriptProcess;

// The one user script the palette runs at a time, with what it prints
// (output and errors in the order written) while it runs. GUI thread.
class ScriptRunner : public Shell::ScriptRun {
    Q_OBJECT
public:
    // Output past this many UTF-8 bytes keeps only its last characters.
    static constexpr qsizetype outputCap = 65536;
    static constexpr qsizetype outputKept = 32768;
    // The finish is shown this long after the exit, so the last output is in.
    static constexpr int finishDelayMilliseconds = 150;

    explicit ScriptRunner(ScriptPath& path, QObject* parent = nullptr);
    ~ScriptRunner() override;

    // Refused at once (not executable, writable by others, too few
    // arguments) or started; a run while one runs is dropped.
    void run(const UserScript& script, const QStringList& arguments);
    const UserScript& script() const { return m_script; }

    State state() const override { return m_state; }
    QString title() const override { return m_script.title; }
    QStringList arguments() const override { return m_arguments; }
    QString output() const override { return m_output; }
    bool outputWasTrimmed() const override { return m_outputWasTrimmed; }
    int exitStatus() const override { return m_status; }
    double seconds() const override { return m_seconds; }
    QString failure() const override { return m_failure; }
    void stop() override;
    void dismiss() override;

    // The end of `text` once it is past the cap; `text` itself otherwise.
    static QString trimmed(const QString& text, bool* wasTrimmed);

private:
    void launch(const std::optional<QString>& path, quint64 generation);
    void fail(const QString& message);
    void append(const QByteArray& chunk, quint64 generation);
    void processEnded(int status, quint64 generation);

    ScriptPath& m_path;
    State m_state = State::idle;
    UserScript m_script;
    QStringList m_arguments;
    QString m_output;
    bool m_outputWasTrimmed = false;
    int m_status = 0;
    double m_seconds = 0;
    QString m_failure;
    quint64 m_generation = 0;
    QElapsedTimer m_started;
    QStringDecoder m_decoder;
    std::unique_ptr<ScriptProcess> m_process;
};

} // namespace Features::Scripts
