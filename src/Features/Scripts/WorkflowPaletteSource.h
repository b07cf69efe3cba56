#pragma once

#include "Features/Scripts/UserScript.h"
#include "Features/Scripts/WorkflowRows.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Scripts {

class ScriptFilterRunner;

// The list filters: their catalogue rows at every opening, and live rows
// while the person types a filter's keyword and a space. A query no filter
// takes goes to the container search when one was lent.
class WorkflowPaletteSource : public Shell::PaletteSource {
public:
    using LiveSearch = std::function<void(const QString& query, Deliver deliver)>;

    WorkflowPaletteSource(std::function<QString()> folder, ScriptFilterRunner& runner, WorkflowRows::Hooks hooks);

    void setFallbackSearch(LiveSearch search) { m_fallbackSearch = std::move(search); }

    Rows rows(const Shell::PaletteOpening&) override;
    void live(const QString& query, Deliver deliver) override;
    void cancelLive() override;

private:
    std::function<QString()> m_folder;
    ScriptFilterRunner& m_runner;
    WorkflowRows::Hooks m_hooks;
    LiveSearch m_fallbackSearch;
    // As they were when the palette opened.
    QList<UserScript> m_scripts;
    QList<UserScript> m_usableFilters;
};

} // namespace Features::Scripts
