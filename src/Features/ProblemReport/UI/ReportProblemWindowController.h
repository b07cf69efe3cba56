#pragma once

#include "Shell/Services/ProblemReporting.h"
#include "UI/Kit/WindowRoom.h"

#include <memory>

namespace Features::ProblemReport {

class ReportProblemModel;
class ReportProblemWindow;

// The one Report a Problem window: made at the first showing and kept, so
// the description, the switch and the last notice are there at the next.
// Other features' panes open it as Shell::ProblemReporting.
class ReportProblemWindowController final : public Shell::ProblemReporting {
public:
    explicit ReportProblemWindowController(ReportProblemModel& model, UI::WindowRoom room = {});
    ~ReportProblemWindowController() override;

    // Brings the window forward, centred in its room only when first made, and gathers
    // the report afresh.
    void show() override;
    ReportProblemWindow* window() const { return m_window.get(); }

private:
    ReportProblemModel& m_model;
    const UI::WindowRoom m_room;
    std::unique_ptr<ReportProblemWindow> m_window;
};

} // namespace Features::ProblemReport
