#include "Features/Scripts/ScriptFilterRun.h"

#include "Base/Text/Graphemes.h"
#include "Features/Scripts/ScriptHeader.h"
#include "Features/Scripts/ScriptProcess.h"

#include <cerrno>
#include <cstring>

namespace Features::Scripts {

ScriptFilterRun* ScriptFilterRun::start(const QString& script, const QString& query, const std::optional<QString>& path,
                                        QObject* parent, Completion completion)
{
    int error = 0;
    std::unique_ptr<ScriptProcess> process =
        ScriptProcess::start({script, {query}, path, ScriptProcess::ErrorStream::apart}, &error);
    if (!process) {
        completion(ScriptFilterOutcome::failed(QStringLiteral("Could not start it"),
                                               error == ENOEXEC ? QStringLiteral("Does it begin with a #! line?")
                                                                : QString::fromLocal8Bit(::strerror(error))));
        return nullptr;
    }
    return new ScriptFilterRun(std::move(process), std::move(completion), parent);
}

ScriptFilterRun::ScriptFilterRun(std::unique_ptr<ScriptProcess> process, Completion completion, QObject* parent)
    : QObject(parent)
    , m_process(std::move(process))
    , m_completion(std::move(completion))
{
    connect(m_process.get(), &ScriptProcess::outputRead, this, &ScriptFilterRun::readOutput);
    connect(m_process.get(), &ScriptProcess::errorRead, this, &ScriptFilterRun::readError);
    connect(m_process.get(), &ScriptProcess::finished, this, [this] {
        if (Completion completion = std::exchange(m_completion, nullptr))
            completion(outcome(m_timedOut, m_overflowed, m_output, m_error));
        deleteLater();
    });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_process->stop();
    });
    m_deadline.start(deadlineMilliseconds);
}

ScriptFilterRun::~ScriptFilterRun() = default;

void ScriptFilterRun::abandon()
{
    m_completion = nullptr;
    m_deadline.stop();
    m_process->stop();
}

void ScriptFilterRun::readOutput(const QByteArray& chunk)
{
    if (m_overflowed)
        return; // drained and dropped until it has gone
    if (m_output.size() + chunk.size() > outputCap) {
        m_overflowed = true;
        m_output.clear();
        m_process->stop();
        return;
    }
    m_output.append(chunk);
}

void ScriptFilterRun::readError(const QByteArray& chunk)
{
    m_error.append(chunk.left(std::max<qsizetype>(errorKept - m_error.size(), 0)));
}

std::optional<QString> ScriptFilterRun::detailLine(const QByteArray& error)
{
    const QString text = QString::fromUtf8(error);
    const QList<QStringView> lines = ScriptHeader::lines(text);
    if (lines.isEmpty())
        return std::nullopt;
    return Base::Graphemes::first(lines.first().toString(), detailCharacters);
}

ScriptFilterOutcome ScriptFilterRun::outcome(bool timedOut, bool overflowed, const QByteArray& output,
                                             const QByteArray& error)
{
    const std::optional<QString> detail = detailLine(error);
    if (timedOut)
        return ScriptFilterOutcome::failed(QStringLiteral("took longer than 2 seconds"), detail);
    if (overflowed)
        return ScriptFilterOutcome::failed(QStringLiteral("printed more than 1 MB"), detail);
    ScriptFilterOutput::Parsed parsed = ScriptFilterOutput::parse(output);
    if (auto* list = std::get_if<ScriptFilterOutput>(&parsed))
        return {std::move(*list)};
    return ScriptFilterOutcome::failed(QStringLiteral("did not return a list"),
                                       detail ? detail : std::get<ScriptFilterOutput::Failure>(parsed).text);
}

} // namespace Features::Scripts
