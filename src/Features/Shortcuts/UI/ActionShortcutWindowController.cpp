#include "Features/Shortcuts/UI/ActionShortcutWindowController.h"

namespace Features::Shortcuts {

ActionShortcutWindowController::ActionShortcutWindowController(ShortcutCatalogue& catalogue,
                                                               ShortcutRecorderField::Hooks hooks)
    : m_catalogue(catalogue)
    , m_hooks(std::move(hooks))
{
}

ActionShortcutWindowController::~ActionShortcutWindowController()
{
    delete m_window;
}

void ActionShortcutWindowController::show(const QString& title, const ActionShortcutWindow::Shortcut& current,
                                          ActionShortcutWindow::Assign assign)
{
    if (m_window) {
        m_window->close();
        m_window->deleteLater();
    }
    m_window = new ActionShortcutWindow(m_catalogue, title, current, std::move(assign), m_hooks);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->adjustSize();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace Features::Shortcuts
