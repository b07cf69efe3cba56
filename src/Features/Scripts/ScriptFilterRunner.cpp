#include "Features/Scripts/ScriptFilterRunner.h"

#include "Base/Log/Log.h"
#include "Features/Scripts/ScriptFilterRun.h"
#include "Features/Scripts/ScriptPath.h"

namespace Features::Scripts {

ScriptFilterRunner::ScriptFilterRunner(ScriptPath& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, [this] {
        if (std::function<void()> start = std::exchange(m_pendingStart, nullptr))
            start();
    });
}

ScriptFilterRunner::~ScriptFilterRunner() = default; // runs still going are killed with their processes

void ScriptFilterRunner::prepare()
{
    m_path.prepare();
}

void ScriptFilterRunner::schedule(const UserScript& script, const QString& query, int delayMilliseconds,
                                  Completion completion)
{
    cancel();
    const quint64 generation = m_generation;
    later(delayMilliseconds, [this, script, query, generation, completion] {
        if (generation == m_generation)
            start(script, query, generation, completion);
    });
}

void ScriptFilterRunner::later(int milliseconds, std::function<void()> start)
{
    m_pendingStart = std::move(start);
    m_pending.start(milliseconds);
}

void ScriptFilterRunner::cancel()
{
    ++m_generation;
    m_pending.stop();
    m_pendingStart = nullptr;
    if (ScriptFilterRun* run = m_current.data())
        run->abandon();
    m_current.clear();
}

void ScriptFilterRunner::start(const UserScript& script, const QString& query, quint64 generation,
                               const Completion& completion)
{
    if (script.isWritableByOthers)
        return completion(ScriptFilterOutcome::failed(QStringLiteral("is writable by others"), QStringLiteral("Not run.")));
    if (!script.isExecutable)
        return completion(
            ScriptFilterOutcome::failed(QStringLiteral("is not executable"), QStringLiteral("Run chmod +x on it first.")));
    m_clock.start();
    ++m_started;
    m_current = ScriptFilterRun::start(script.path, query, m_path.current(), this,
                                       [this, script, query, generation, completion](const ScriptFilterOutcome& outcome) {
                                           deliver(script, query, generation, completion, outcome);
                                       });
}

void ScriptFilterRunner::deliver(const UserScript& script, const QString& query, quint64 generation,
                                 const Completion& completion, const ScriptFilterOutcome& outcome)
{
    if (generation != m_generation)
        return;
    m_current.clear();
    m_lastDuration = double(m_clock.elapsed()) / 1000.0;
    Base::Log::scripts().notice("Filter {} gave {} items in {} ms", Base::pub(script.fileName()),
                                Base::pub(outcome.list ? outcome.list->items.size() : qsizetype(-1)),
                                Base::pub(m_clock.elapsed()));
    completion(outcome);
    if (outcome.list && outcome.list->rerun) {
        cancel();
        const quint64 next = m_generation;
        later(int(*outcome.list->rerun * 1000), [this, script, query, next, completion] {
            if (next == m_generation)
                start(script, query, next, completion);
        });
    }
}

} // namespace Features::Scripts
