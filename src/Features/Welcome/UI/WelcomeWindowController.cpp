#include "Features/Welcome/UI/WelcomeWindowController.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Settings/UserDefaults.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace Features::Welcome {

WelcomeWindowController::WelcomeWindowController(Core::Defaults& defaults,
                                                 std::function<WelcomeView::Parts(QObject* owner)> parts,
                                                 std::function<void()> openPanel, UI::WindowRoom room)
    : m_defaults(defaults)
    , m_parts(std::move(parts))
    , m_openPanel(std::move(openPanel))
    , m_room(std::move(room))
{
}

WelcomeWindowController::~WelcomeWindowController()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void WelcomeWindowController::show()
{
    const bool made = !m_window;
    if (made) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_window->setWindowTitle(QStringLiteral("Welcome to Tessary"));
        m_window->setFixedSize(600, 600);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new WelcomeView(m_parts(m_window.get()), [this] { finish(); });
        layout->addWidget(m_view);
        m_window->installEventFilter(this);
    }
    if (made)
        m_room.centre(*m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool WelcomeWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close)
        storeCompleted();
    return QObject::eventFilter(watched, event);
}

void WelcomeWindowController::storeCompleted()
{
    m_defaults.store().setObject(Core::SettingsKeys::welcomeCompleted, Platform::SettingsValue(true));
}

void WelcomeWindowController::finish()
{
    storeCompleted();
    if (m_window)
        m_window->close();
    if (m_openPanel)
        m_openPanel();
}

} // namespace Features::Welcome
