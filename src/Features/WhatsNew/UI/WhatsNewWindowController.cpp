#include "Features/WhatsNew/UI/WhatsNewWindowController.h"

#include "Features/WhatsNew/UI/WhatsNewView.h"
#include "Features/WhatsNew/WhatsNewModel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Features::WhatsNew {

WhatsNewWindowController::WhatsNewWindowController(const Shell::Contributions& contributions, UI::WindowRoom room)
    : m_sections(contributions)
    , m_room(std::move(room))
{
}

WhatsNewWindowController::~WhatsNewWindowController() = default;

void WhatsNewWindowController::show(std::unique_ptr<WhatsNewModel> model)
{
    if (!m_window) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_window->setWindowTitle(QStringLiteral("What's New in Tessary"));
        m_window->setFixedSize(460, 520);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QLayout* layout = m_window->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_model = std::move(model);
    layout->addWidget(new WhatsNewView(*m_model, m_sections, [window = QPointer<QWidget>(m_window.get())] {
        if (window)
            window->close();
    }));
    m_room.centre(*m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace Features::WhatsNew
