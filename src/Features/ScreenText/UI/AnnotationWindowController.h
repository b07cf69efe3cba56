#pragma once

#include "Features/ScreenText/UI/AnnotationWindow.h"
#include "UI/Kit/WindowRoom.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace Features::ScreenText {

// Opens an "Annotate" window for an image file, a new one for every call,
// and keeps each while it is open. GUI thread.
class AnnotationWindowController {
public:
    struct Hooks {
        AnnotationWindow::Hooks window;
        // Writes the marked-up image as a new "annotated" temporary capture.
        std::function<std::optional<QString>(const QImage&)> exporter;
        // Fills the window's menus (the Edit menu's Undo, Redo and Close).
        std::function<void(AnnotationWindow&)> menus;
        // Where each window opens, sized to its room, centred in it.
        UI::WindowRoom room = {};
    };

    explicit AnnotationWindowController(Hooks hooks);
    ~AnnotationWindowController();

    // Nothing opens for a file that does not read as an image.
    AnnotationWindow* open(const QString& path);
    QList<AnnotationWindow*> windows() const;

private:
    Hooks m_hooks;
    QList<QPointer<AnnotationWindow>> m_windows;
};

} // namespace Features::ScreenText
