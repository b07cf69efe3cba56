#pragma once

#include <memory>

namespace Features::ProblemReport {

class ReportProblemModel;
class ReportProblemWindow;

// The one Report a Problem window: made at the first showing and kept, so
// the description, the switch and the last notice are there at the next.
class ReportProblemWindowController {
public:
    explicit ReportProblemWindowController(ReportProblemModel& model);
    ~ReportProblemWindowController();

    // Brings the window forward, centred only when first made, and gathers
    // the report afresh.
    void show();
    ReportProblemWindow* window() const { return m_window.get(); }

private:
    ReportProblemModel& m_model;
    std::unique_ptr<ReportProblemWindow> m_window;
};

} // namespace Features::ProblemReport
