#include "UI/Overlays/LargeTypeController.h"

#include "UI/Overlays/LargeTypeLayout.h"
#include "UI/Overlays/LargeTypeView.h"
#include "UI/Overlays/OverlayScreens.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace UI {

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

LargeTypeController::LargeTypeController(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys,
                                         ScreenFrame screen, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_screen(std::move(screen))
    , m_heldKeys(heldKeys)
{
}

LargeTypeController::~LargeTypeController()
{
    close();
}

LargeTypeController::ScreenFrame LargeTypeController::defaultScreen()
{
    return [] { return OverlayScreens::frameAtPointer(); };
}

LargeTypeView* LargeTypeController::panel() const
{
    return m_panel.data();
}

void LargeTypeController::show(const QString& text)
{
    const std::optional<QString> shown = LargeTypeLayout::shownText(text);
    if (!shown)
        return;
    const std::optional<QRect> frame = m_screen ? m_screen() : std::nullopt;
    if (!frame)
        return;
    close();

    QPointer<LargeTypeController> self(this);
    m_panel = new LargeTypeView(
        m_windows, *shown,
        [self] {
            if (self)
                self->close();
        },
        m_heldKeys);
    m_panel->setGeometry(*frame);
    m_panel->present();
    // Sees every event of the application first: key presses anywhere, and
    // the panel losing focus.
    QCoreApplication::instance()->installEventFilter(this);
    m_watchingKeys = true;
}

void LargeTypeController::close()
{
    if (m_watchingKeys) {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        m_watchingKeys = false;
    }
    if (m_panel) {
        LargeTypeView* panel = m_panel;
        m_panel = nullptr;
        panel->hide();
        panel->deleteLater();
    }
}

bool LargeTypeController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only a panel whose focus went elsewhere was left (see hasLostFocus):
    // large type often opens as the palette closes, while Qt still waits to
    // see the palette's focus come back.
    if (type == QEvent::WindowDeactivate && watched == m_panel.data() && m_panel->hasLostFocus()) {
        close();
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    // A modifier alone is not a key press yet; the key it goes with is.
    if (isModifierKey(static_cast<QKeyEvent*>(event)->key()))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so no shortcut fires; the key press that follows closes.
        event->accept();
        return true;
    }
    close();
    return true;
}

} // namespace UI
