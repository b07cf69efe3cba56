#pragma once

#include "Shell/Services/ProblemReporting.h"

#include <memory>

namespace Features::ProblemReport {

class ReportProblemModel;
class ReportProblemWindow;

// The one Report a Problem window: made at the first showing and kept, so
// the description, the switch and the last notice are there at the next.
// Other features' panes open it as Shell::ProblemReporting.
class ReportProblemWindowController final : public Shell::ProblemReporting {
public:
    explicit ReportProblemWindowController(ReportProblemModel& model);
    ~ReportProblemWindowController() override;

    // Brings the window forward, centred only when first made, and gathers
    // the report afresh.
    void show() override;
    ReportProblemWindow* window() const { return m_window.get(); }

private:
    ReportProblemModel& m_model;
    std::unique_ptr<ReportProblemWindow> m_window;
};

} // namespace Features::ProblemReport
