#pragma once

#include "Features/Scripts/ScriptRows.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Scripts {

class ScriptRunner;

// The launcher's script step: the folder is read afresh at every opening.
class ScriptsPaletteSource : public Shell::PaletteSource {
public:
    ScriptsPaletteSource(std::function<QString()> folder, ScriptRunner& runner, ScriptRows::Hooks hooks);

    Rows rows(const Shell::PaletteOpening&) override;

private:
    std::function<QString()> m_folder;
    ScriptRunner& m_runner;
    ScriptRows::Hooks m_hooks;
};

} // namespace Features::Scripts
