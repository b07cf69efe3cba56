#include "Features/Scratchpad/UI/ScratchpadWindowController.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadSettings.h"
#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Platform/Settings/UserDefaults.h"

#include <QEvent>

namespace Features::Scratchpad {

ScratchpadWindowController::ScratchpadWindowController(ScratchpadService& service, Core::Defaults& defaults,
                                                       QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_defaults(defaults)
{
}

ScratchpadWindowController::~ScratchpadWindowController()
{
    delete m_window;
}

ScratchpadView* ScratchpadWindowController::window() const
{
    return m_window;
}

void ScratchpadWindowController::show()
{
    if (!m_window)
        makeWindow();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Keys typed straight after opening go to the note.
    m_window->editor()->setFocus();
}

void ScratchpadWindowController::toggle()
{
    if (m_window && m_window->isVisible() && m_window->isActiveWindow())
        m_window->close();
    else
        show();
}

void ScratchpadWindowController::registerShortcut(Core::ShortcutRegistry& registry)
{
    if (m_shortcutID && m_registry)
        m_registry->unregister(*m_shortcutID);
    m_shortcutID.reset();
    m_registry = &registry;
    const std::optional<Core::GlobalShortcut> shortcut = m_defaults.shortcut(ScratchpadSettings::shortcut);
    if (!shortcut)
        return;
    QPointer<ScratchpadWindowController> self(this);
    m_shortcutID = registry.registerShortcut(*shortcut, QStringLiteral("scratchpadShortcut"), [self] {
        if (self)
            self->toggle();
    });
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is unavailable; the scratchpad has no shortcut",
                                    Base::pub(shortcut->displayString()));
}

void ScratchpadWindowController::flush()
{
    if (m_window && m_window->isVisible())
        keepFrame();
    m_service.flush();
}

bool ScratchpadWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: a window being destroyed still sends events,
    // and is then no longer a view to compare with.
    const ScratchpadView* view = event->type() == QEvent::Close ? qobject_cast<ScratchpadView*>(watched) : nullptr;
    if (view && view == m_window) {
        keepFrame();
        m_service.flush();
    }
    return QObject::eventFilter(watched, event);
}

void ScratchpadWindowController::makeWindow()
{
    QPointer<ScratchpadWindowController> self(this);
    m_window = new ScratchpadView(m_service, [self](bool onTop) {
        if (self)
            self->setOnTop(onTop);
    });
    m_window->setWindowFlags(Qt::Window);
    m_window->setWindowTitle(QStringLiteral("Scratchpad"));
    m_window->resize(560, 420);
    m_window->installEventFilter(this);
    const std::optional<QByteArray> frame = m_defaults.store().data(QLatin1String(frameKey));
    if (frame && m_window->restoreGeometry(*frame))
        return;
    m_room.centre(*m_window);
}

void ScratchpadWindowController::setOnTop(bool onTop)
{
    if (!m_window)
        return;
    // Changing the flags hides the window; it comes back where it was.
    const bool wasVisible = m_window->isVisible();
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        m_window->show();
}

void ScratchpadWindowController::keepFrame()
{
    m_defaults.store().setObject(QLatin1String(frameKey), m_window->saveGeometry());
}

} // namespace Features::Scratchpad
