#include "Features/ProblemReport/UI/ReportProblemWindowController.h"

#include "Features/ProblemReport/ReportProblemModel.h"
#include "Features/ProblemReport/UI/ReportProblemWindow.h"

namespace Features::ProblemReport {

ReportProblemWindowController::ReportProblemWindowController(ReportProblemModel& model, UI::WindowRoom room)
    : m_model(model)
    , m_room(std::move(room))
{
}

ReportProblemWindowController::~ReportProblemWindowController() = default;

void ReportProblemWindowController::show()
{
    const bool made = !m_window;
    if (made) {
        m_window = std::make_unique<ReportProblemWindow>(m_model);
        m_window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        m_window->resize(620, 600);
        m_room.centre(*m_window);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_model.gather();
}

} // namespace Features::ProblemReport
