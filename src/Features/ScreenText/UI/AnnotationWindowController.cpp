#include "Features/ScreenText/UI/AnnotationWindowController.h"

#include "Features/ScreenText/AnnotationDocument.h"
#include "Features/ScreenText/AnnotationLayout.h"
#include "Features/ScreenText/CaptureImage.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Features::ScreenText {

AnnotationWindowController::AnnotationWindowController(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

AnnotationWindowController::~AnnotationWindowController()
{
    for (const QPointer<AnnotationWindow>& window : m_windows)
        delete window.data();
}

QList<AnnotationWindow*> AnnotationWindowController::windows() const
{
    QList<AnnotationWindow*> open;
    for (const QPointer<AnnotationWindow>& window : m_windows)
        if (window)
            open.append(window.data());
    return open;
}

AnnotationWindow* AnnotationWindowController::open(const QString& path)
{
    const std::optional<QImage> image = CaptureImage::read(path);
    if (!image || image->isNull())
        return nullptr;
    auto document = std::make_unique<AnnotationDocument>(*image, path, m_hooks.exporter);
    std::optional<AnnotationLayout::Screen> screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screen = AnnotationLayout::Screen{primary->devicePixelRatio(), QSizeF(m_hooks.room.room().size()) * 0.85};
    const QSizeF size = AnnotationLayout::windowContentSize(image->size(), screen);

    auto* window = new AnnotationWindow(std::move(document), m_hooks.window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (m_hooks.menus)
        m_hooks.menus(*window);
    // The menu bar sits above the content.
    const int menuHeight = window->menuWidget() ? window->menuWidget()->sizeHint().height() : 0;
    window->resize(int(std::ceil(size.width())), int(std::ceil(size.height())) + menuHeight);
    m_hooks.room.centre(*window);
    m_windows.removeIf([](const QPointer<AnnotationWindow>& each) { return each.isNull(); });
    m_windows.append(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace Features::ScreenText
