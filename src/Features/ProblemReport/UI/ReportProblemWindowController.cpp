#include "Features/ProblemReport/UI/ReportProblemWindowController.h"

#include "Features/ProblemReport/ReportProblemModel.h"
#include "Features/ProblemReport/UI/ReportProblemWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace Features::ProblemReport {

ReportProblemWindowController::ReportProblemWindowController(ReportProblemModel& model)
    : m_model(model)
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
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_model.gather();
}

} // namespace Features::ProblemReport
