#include "Features/Scripts/ScriptRunner.h"

#include "Base/Log/Log.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptProcess.h"

#include <QTextBoundaryFinder>
#include <QTimer>

#include <cstring>

namespace Features::Scripts {

ScriptRunner::ScriptRunner(ScriptPath& path, QObject* parent)
    : Shell::ScriptRun(parent)
    , m_path(path)
{
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::run(const UserScript& script, const QStringList& arguments)
{
    if (m_state == State::running)
        return;
    m_script = script;
    if (const std::optional<QString> problem = script.runProblem())
        return fail(*problem);
    if (const std::optional<QString> problem = script.problem(arguments))
        return fail(*problem + u'.');

    const quint64 generation = ++m_generation;
    m_arguments = arguments;
    m_output.clear();
    m_outputWasTrimmed = false;
    m_state = State::running;
    m_started.start();
    emit changed();
    m_path.whenResolved([this, generation](const std::optional<QString>& path) { launch(path, generation); });
}

void ScriptRunner::fail(const QString& message)
{
    m_state = State::failed;
    m_failure = message;
    emit changed();
}

void ScriptRunner::launch(const std::optional<QString>& path, quint64 generation)
{
    if (generation != m_generation || m_state != State::running)
        return;
    int error = 0;
    m_process = ScriptProcess::start({m_script.path, m_arguments, path, ScriptProcess::ErrorStream::withOutput}, &error);
    if (!m_process)
        return fail(QStringLiteral("Could not start it. Does it begin with a #! line? ")
                    + QString::fromLocal8Bit(::strerror(error)) + u'.');
    m_decoder = QStringDecoder(QStringDecoder::Utf8);
    connect(m_process.get(), &ScriptProcess::outputRead, this,
            [this, generation](const QByteArray& chunk) { append(chunk, generation); });
    connect(m_process.get(), &ScriptProcess::finished, this,
            [this, generation](int status) { processEnded(status, generation); });
    Base::Log::scripts().notice("Script {} started with {} arguments", Base::pub(m_script.fileName()),
                                Base::pub(m_arguments.size()));
}

void ScriptRunner::append(const QByteArray& chunk, quint64 generation)
{
    if (generation != m_generation)
        return;
    // One decoder per run: a character split between two reads stays whole.
    m_output += m_decoder.decode(chunk);
    m_output = trimmed(m_output, &m_outputWasTrimmed);
    emit changed();
}

QString ScriptRunner::trimmed(const QString& text, bool* wasTrimmed)
{
    // UTF-8 takes at least as many bytes as UTF-16 code units.
    if (text.size() <= outputCap / 3 || text.toUtf8().size() <= outputCap)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.toEnd();
    qsizetype start = text.size();
    for (qsizetype kept = 0; kept < outputKept; ++kept) {
        const qsizetype previous = characters.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
    }
    *wasTrimmed = true;
    return text.mid(start);
}

void ScriptRunner::processEnded(int status, quint64 generation)
{
    QTimer::singleShot(finishDelayMilliseconds, this, [this, status, generation] {
        if (generation != m_generation || m_state != State::running)
            return;
        m_state = State::finished;
        m_status = status;
        m_seconds = double(m_started.elapsed()) / 1000.0;
        m_process.reset();
        Base::Log::scripts().notice("Script {} exited {}", Base::pub(m_script.fileName()), Base::pub(status));
        emit changed();
    });
}

void ScriptRunner::stop()
{
    if (m_state == State::running && m_process)
        m_process->stop();
}

void ScriptRunner::dismiss()
{
    if (m_state == State::running)
        return;
    m_state = State::idle;
    m_arguments.clear();
    m_output.clear();
    m_outputWasTrimmed = false;
    emit changed();
}

} // namespace Features::Scripts
