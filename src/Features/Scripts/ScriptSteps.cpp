#include "Features/Scripts/ScriptSteps.h"

#include "Base/Log/Log.h"
#include "Features/Scripts/ArgumentSplitter.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Features/Scripts/ScriptWaiter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

namespace Features::Scripts {

namespace {

std::optional<UserScript> scriptStepsScript(const QString& folder, const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    for (const UserScript& script : ScriptLibrary::scripts(folder))
        if (script.fileName() == file)
            return script;
    return std::nullopt;
}

} // namespace

ScriptSteps::ScriptSteps(QString folder, ScriptRunner& runner, ScriptPath& path, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_runner(runner)
    , m_path(path)
{
}

Base::Result<void> ScriptSteps::run(const QString& file, const QString& arguments)
{
    const std::optional<UserScript> script = scriptStepsScript(m_folder, file);
    if (!script)
        return Base::failure(file + QStringLiteral(" is not in the scripts folder"));
    const ArgumentSplitter::Split split = ArgumentSplitter::split(arguments);
    const auto* list = std::get_if<QStringList>(&split);
    if (!list)
        return Base::failure(QStringLiteral("Its arguments do not parse"));
    if (m_runner.state() == ScriptRunner::State::running)
        return Base::failure(QStringLiteral("Another script is already running"));
    m_runner.run(*script, *list);
    if (m_runner.state() == ScriptRunner::State::failed)
        return Base::failure(m_runner.failure());
    return {};
}

void ScriptSteps::runForResult(const QString& file, const std::optional<QString>& argument, Printed done)
{
    const std::optional<UserScript> script = scriptStepsScript(m_folder, file);
    if (!script)
        return done(Base::failure(file + QStringLiteral(" is not in the scripts folder")));
    if (!script->isExecutable)
        return done(Base::failure(QStringLiteral("Not executable. Run chmod +x on it first.")));
    const QStringList arguments = argument ? QStringList{*argument} : QStringList{};
    if (const std::optional<QString> problem = script->runProblem())
        return done(Base::failure(*problem + QLatin1Char('.')));
    if (const std::optional<QString> problem = script->problem(arguments))
        return done(Base::failure(*problem + QLatin1Char('.')));
    QPointer<ScriptSteps> self(this);
    m_path.whenResolved([self, script = *script, arguments, done = std::move(done)](const std::optional<QString>& path) {
        if (!self)
            return;
        QElapsedTimer clock;
        clock.start();
        const qint64 deadlineSeconds = std::chrono::duration_cast<std::chrono::seconds>(self->m_deadline).count();
        ScriptWaiter::run(script, arguments, path, self->m_deadline,
                          [clock, deadlineSeconds, done](const ScriptWaiter::Outcome& outcome) {
                              Base::Log::automation().notice("Waited {} ms for a script", Base::pub(clock.elapsed()));
                              using Kind = ScriptWaiter::Outcome::Kind;
                              switch (outcome.kind) {
                              case Kind::finished:
                                  if (outcome.status == 0)
                                      return done(outcome.output);
                                  return done(Base::failure(QStringLiteral("Exited with status %1").arg(outcome.status)));
                              case Kind::couldNotStart: return done(Base::failure(outcome.output));
                              case Kind::timedOut:
                                  return done(Base::failure(
                                      QStringLiteral("Timed out after %1 seconds and was stopped").arg(deadlineSeconds)));
                              }
                          });
    });
}

QList<Shell::AutomationChoice> ScriptSteps::choices() const
{
    QList<Shell::AutomationChoice> choices;
    QDir().mkpath(m_folder);
    for (const UserScript& script : ScriptLibrary::scripts(m_folder))
        choices.append({QFileInfo(script.path).fileName(), script.title});
    return choices;
}

} // namespace Features::Scripts
