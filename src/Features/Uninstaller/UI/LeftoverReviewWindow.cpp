#include "Features/Uninstaller/UI/LeftoverReviewWindow.h"

#include <QVBoxLayout>

namespace Features::Uninstaller {

LeftoverReviewWindow::LeftoverReviewWindow(UninstallReviewView::Hooks hooks, UI::WindowRoom room)
    : m_hooks(std::move(hooks))
    , m_room(std::move(room))
{
}

LeftoverReviewWindow::~LeftoverReviewWindow() = default;

void LeftoverReviewWindow::show(UninstallerService& service)
{
    if (!m_window) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_window->setWindowTitle(QStringLiteral("Leftovers"));
        m_window->setFixedSize(560, 480);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (m_review)
        delete m_review;
    UninstallReviewView::Hooks hooks = m_hooks;
    hooks.onClose = [window = m_window.get()] { window->hide(); };
    m_review = new UninstallReviewView(service, std::move(hooks), m_window.get());
    m_window->layout()->addWidget(m_review);
    m_room.centre(*m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace Features::Uninstaller
