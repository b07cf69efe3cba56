#pragma once

#include "Features/Scripts/ScriptFilterOutcome.h"
#include "Features/Scripts/UserScript.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace Features::Scripts {

class ScriptFilterRun;
class ScriptPath;

// Runs a list filter while the person types: each pause starts the script
// with the text after its keyword as its one argument; a newer keystroke
// stops the run in flight and drops its answer. GUI thread.
class ScriptFilterRunner : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const ScriptFilterOutcome&)>;

    static constexpr int typingPauseMilliseconds = 150;

    explicit ScriptFilterRunner(ScriptPath& path, QObject* parent = nullptr);
    ~ScriptFilterRunner() override;

    // Looks up the PATH in the background if that was never done.
    void prepare();
    // Starts the filter after `delayMilliseconds`, replacing whatever was
    // scheduled or running; `completion` gets every delivered run, reruns
    // the filter asks for included, until the next schedule or cancel.
    void schedule(const UserScript& script, const QString& query, int delayMilliseconds, Completion completion);
    void cancel();

    // How many processes were started, for those that count them.
    int started() const { return m_started; }

private:
    // The one start waiting: the typing pause's, or a rerun's.
    void later(int milliseconds, std::function<void()> start);
    void start(const UserScript& script, const QString& query, quint64 generation, const Completion& completion);
    void deliver(const UserScript& script, const QString& query, quint64 generation, const Completion& completion,
                 const ScriptFilterOutcome& outcome);

    ScriptPath& m_path;
    quint64 m_generation = 0;
    QTimer m_pending;
    std::function<void()> m_pendingStart;
    QPointer<ScriptFilterRun> m_current;
    QElapsedTimer m_clock;
    std::optional<double> m_lastDuration;
    int m_started = 0;
};

} // namespace Features::Scripts
