#include "UI/Kit/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>

namespace UI {

namespace {

// Sends an editing request where it is answered: the focused widget, else
// the nearest of its enclosing widgets that answers it (a canvas's window
// copies its picture). Where the menu bar holds the focus, from the widget
// that had it before.
void sendToFocus(QMainWindow& window, const char* slot)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == window.menuBar() || focus->window() != &window)
        focus = window.centralWidget() && window.centralWidget()->focusWidget() ? window.centralWidget()->focusWidget()
                                                                                : window.centralWidget();
    const QByteArray signature = QByteArray(slot) + "()";
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (widget->metaObject()->indexOfMethod(signature.constData()) >= 0) {
            QMetaObject::invokeMethod(widget, slot);
            return;
        }
    }
}

QAction* add(QMenu* menu, const QString& title, const QKeySequence& keys, std::function<void()> action)
{
    QAction* item = menu->addAction(title);
    item->setShortcut(keys);
    QObject::connect(item, &QAction::triggered, std::move(action));
    return item;
}

} // namespace

void EditMenu::install(QMainWindow& window, const Actions& actions)
{
    QMenuBar* bar = window.menuBar();
    bar->clear();

    QMenu* app = bar->addMenu(QStringLiteral("Tessary"));
    add(app, QStringLiteral("About Tessary"), {}, [&window] {
        QMessageBox::about(&window, QStringLiteral("About Tessary"),
                           QStringLiteral("Tessary %1").arg(QApplication::applicationVersion()));
    });
    app->addSeparator();
    add(app, QStringLiteral("Settings…"), QKeySequence(Qt::CTRL | Qt::Key_Comma), actions.openSettings);
    app->addSeparator();
    add(app, QStringLiteral("Hide Tessary"), QKeySequence(Qt::CTRL | Qt::Key_H), [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isWindow() && top->isVisible() && !(top->windowFlags() & Qt::WindowDoesNotAcceptFocus))
                top->showMinimized();
        }
    });
    app->addSeparator();
    add(app, QStringLiteral("Quit Tessary"), QKeySequence(Qt::CTRL | Qt::Key_Q), actions.quit);

    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    add(edit, QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [&window] { sendToFocus(window, "undo"); });
    add(edit, QStringLiteral("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [&window] { sendToFocus(window, "redo"); });
    edit->addSeparator();
    add(edit, QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), [&window] { sendToFocus(window, "cut"); });
    add(edit, QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [&window] { sendToFocus(window, "copy"); });
    add(edit, QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [&window] { sendToFocus(window, "paste"); });
    add(edit, QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A), [&window] { sendToFocus(window, "selectAll"); });

    QMenu* view = bar->addMenu(QStringLiteral("View"));
    if (actions.toggleSidebar)
        view->addAction(actions.toggleSidebar);
    else
        view->addAction(QStringLiteral("Toggle Sidebar"))->setEnabled(false);

    QMenu* windowMenu = bar->addMenu(QStringLiteral("Window"));
    add(windowMenu, QStringLiteral("Minimize"), QKeySequence(Qt::CTRL | Qt::Key_M), [&window] { window.showMinimized(); });
    add(windowMenu, QStringLiteral("Zoom"), {}, [&window] {
        window.isMaximized() ? window.showNormal() : window.showMaximized();
    });
    add(windowMenu, QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), [&window] { window.close(); });
}

} // namespace UI
