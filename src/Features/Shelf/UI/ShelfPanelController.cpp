#include "Features/Shelf/UI/ShelfPanelController.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Features/Shelf/UI/ShelfPanel.h"

#include <QGuiApplication>
#include <QScreen>

namespace Features::Shelf {

ShelfPanelController::ShelfPanelController(ShelfService& service, Core::Defaults& defaults,
                                           Platform::Pasteboard& pasteboard, Platform::OwnWindows& windows,
                                           QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults), m_pasteboard(pasteboard), m_windows(windows)
{
}

ShelfPanelController::~ShelfPanelController()
{
    delete m_panel;
}

ShelfPanel* ShelfPanelController::panel() const
{
    return m_panel;
}

ShelfModel& ShelfPanelController::model()
{
    if (!m_model) {
        m_model = std::make_unique<ShelfModel>(m_service, m_defaults.rules(), m_pasteboard);
        m_model->onDragOut = [this] { hideUnlessPinned(); };
        m_model->onEmptied = [this] { hideUnlessPinned(); };
    }
    return *m_model;
}

void ShelfPanelController::hideUnlessPinned()
{
    // The saved setting decides, not the model's copy.
    if (m_panel && !m_defaults.rules().read(ShelfSettings::pinned))
        m_panel->hide();
}

void ShelfPanelController::show()
{
    m_service.removeMissing();
    const bool made = !m_panel;
    if (made)
        m_panel = new ShelfPanel(model(), m_windows);
    m_panel->show();
    // Placed once, by the frame it shows with; afterwards where the person left it.
    if (made) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize size = m_panel->frameGeometry().size();
            m_panel->move(area.right() + 1 - size.width() - edgeInset, area.center().y() - size.height() / 2);
        }
    }
    m_panel->raise();
}

void ShelfPanelController::toggle()
{
    if (m_panel && m_panel->isVisible())
        m_panel->hide();
    else
        show();
}

void ShelfPanelController::registerShortcut(Core::ShortcutRegistry& registry)
{
    if (m_shortcutID && m_registry)
        m_registry->unregister(*m_shortcutID);
    m_shortcutID.reset();
    m_registry = &registry;
    const std::optional<Core::GlobalShortcut> shortcut = m_defaults.shortcut(ShelfSettings::shortcut);
    if (!shortcut)
        return;
    QPointer<ShelfPanelController> self(this);
    m_shortcutID = registry.registerShortcut(*shortcut, QStringLiteral("shelfShortcut"), [self] {
        if (self)
            self->toggle();
    });
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is unavailable; the shelf has no shortcut", Base::pub(shortcut->displayString()));
}

} // namespace Features::Shelf
