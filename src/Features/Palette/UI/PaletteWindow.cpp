#include "Features/Palette/UI/PaletteWindow.h"

#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PalettePlacement.h"
#include "Features/Palette/UI/CommandPaletteView.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace Features::Palette {

PaletteWindow::PaletteWindow(Platform::OwnWindows& windows, CommandPaletteController& controller,
                             UI::FileIconCache& icons, Platform::HotKeyBackend* heldKeys)
    : KeyablePanel(windows, heldKeys)
    , m_controller(controller)
{
    setWindowTitle(QStringLiteral("Command Palette"));
    setCornerRadius(CommandPaletteView::cornerRadius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new CommandPaletteView(controller.model(), controller.scriptRun(), icons,
                                    [&controller](const Shell::Action& row) { controller.run(row); }, this);
    layout->addWidget(m_view);
    setFixedSize(CommandPaletteView::width, CommandPaletteView::height);
    // The field holds the keyboard; the controller sees each key before it.
    m_view->field()->installEventFilter(this);
}

void PaletteWindow::place()
{
    QList<PalettePlacement::Screen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.append({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens.append({screen->geometry(), screen->availableGeometry()});
    }
    if (const auto origin = PalettePlacement::origin(screens, QCursor::pos(), size()))
        move(*origin);
}

void PaletteWindow::present()
{
    place();
    KeyablePanel::present();
    m_view->field()->setFocus();
}

bool PaletteWindow::caretIsAtEnd() const
{
    const QLineEdit* field = m_view->field();
    if (!field->hasFocus())
        return true;
    return !field->hasSelectedText() && field->cursorPosition() == field->text().size();
}

bool PaletteWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed here so that no application shortcut takes it first.
            event->accept();
            return false;
        }
        if (m_controller.handleKey({key->key(), key->modifiers()})) {
            event->accept();
            return true;
        }
    }
    return KeyablePanel::eventFilter(watched, event);
}

void PaletteWindow::changeEvent(QEvent* event)
{
    // Qt may take the palette for active before the window manager has given
    // it the focus, and for inactive again when the focus is slow to come
    // (a panel closed just before leaves it waiting for a focus-in): only a
    // palette whose focus went elsewhere was left by the person's move.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && hasLostFocus())
        m_controller.panelLostFocus();
    KeyablePanel::changeEvent(event);
}

void PaletteWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    UI::KeyablePanel::mousePressEvent(event);
}

} // namespace Features::Palette
