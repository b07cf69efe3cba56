#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace UI {
struct FeatureContext;
}

namespace Shell {
class PaletteSource;
}

namespace Features::ProblemReport {

class ReportProblemModel;
class ReportProblemWindowController;

// The problem report: its window, opened from the status menu's "Report a
// Problem…", the hub's place and the General pane's Support section.
class ProblemReportFeature : public Shell::FeatureModule {
public:
    ProblemReportFeature();
    ~ProblemReportFeature() override;

    void install(UI::FeatureContext& context);

    // Made at install.
    ReportProblemWindowController& window() { return *m_window; }
    ReportProblemModel& model() { return *m_model; }

private:
    std::unique_ptr<ReportProblemModel> m_model;
    std::unique_ptr<ReportProblemWindowController> m_window;
    std::unique_ptr<Shell::PaletteSource> m_navigationRow;
};

} // namespace Features::ProblemReport
