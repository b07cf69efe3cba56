#include "Features/Scripts/WorkflowPaletteSource.h"

#include "Features/Scripts/ScriptFilterQuery.h"
#include "Features/Scripts/ScriptFilterRunner.h"
#include "Features/Scripts/ScriptLibrary.h"

namespace Features::Scripts {

WorkflowPaletteSource::WorkflowPaletteSource(std::function<QString()> folder, ScriptFilterRunner& runner,
                                             WorkflowRows::Hooks hooks)
    : m_folder(std::move(folder))
    , m_runner(runner)
    , m_hooks(std::move(hooks))
{
}

Shell::PaletteSource::Rows WorkflowPaletteSource::rows(const Shell::PaletteOpening&)
{
    m_scripts = ScriptLibrary::scripts(m_folder());
    m_usableFilters.clear();
    for (const UserScript& script : std::as_const(m_scripts)) {
        if (script.isFilter && script.keyword && !script.actionProblem)
            m_usableFilters.append(script);
    }
    if (!m_usableFilters.isEmpty())
        m_runner.prepare();
    return WorkflowRows::catalogueRows(m_scripts, m_hooks);
}

void WorkflowPaletteSource::live(const QString& query, Deliver deliver)
{
    const std::optional<ScriptFilterQuery::Match> match = ScriptFilterQuery::match(query, m_usableFilters);
    if (!match) {
        m_runner.cancel();
        if (m_fallbackSearch)
            m_fallbackSearch(query, std::move(deliver));
        else
            deliver({});
        return;
    }
    m_runner.schedule(match->script, match->rest, ScriptFilterRunner::typingPauseMilliseconds,
                      [this, script = match->script, query, deliver](const ScriptFilterOutcome& outcome) {
                          deliver(WorkflowRows::filterRows(script, outcome, query, m_scripts, m_hooks));
                      });
}

void WorkflowPaletteSource::cancelLive()
{
    m_runner.cancel();
}

} // namespace Features::Scripts
