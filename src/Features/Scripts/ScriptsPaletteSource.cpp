#include "Features/Scripts/ScriptsPaletteSource.h"

#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptRunner.h"

namespace Features::Scripts {

ScriptsPaletteSource::ScriptsPaletteSource(std::function<QString()> folder, ScriptRunner& runner, ScriptRows::Hooks hooks)
    : m_folder(std::move(folder))
    , m_runner(runner)
    , m_hooks(std::move(hooks))
{
}

Shell::PaletteSource::Rows ScriptsPaletteSource::rows(const Shell::PaletteOpening&)
{
    const bool running = m_runner.state() == Shell::ScriptRun::State::running;
    return ScriptRows::rows(ScriptLibrary::scripts(m_folder()), running ? std::optional(m_runner.title()) : std::nullopt,
                            m_hooks);
}

} // namespace Features::Scripts
