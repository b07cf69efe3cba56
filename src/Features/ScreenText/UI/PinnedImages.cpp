#include "Features/ScreenText/UI/PinnedImages.h"

#include "Features/ScreenText/CaptureImage.h"
#include "Features/ScreenText/PinnedImageLayout.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <utility>

namespace Features::ScreenText {

PinnedImages::PinnedImages(Platform::OwnWindows& windows, PinnedImageWindow::Actions actions, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_actions(std::move(actions))
{
    m_actions.close = [this](PinnedImageWindow& pin) { close(pin); };
    m_actions.closeAll = [this] { closeAll(); };
}

PinnedImages::~PinnedImages()
{
    qDeleteAll(std::exchange(m_pins, {}));
}

PinnedImageWindow* PinnedImages::pin(const QString& path)
{
    const std::optional<QImage> image = CaptureImage::read(path);
    if (!image || image->isNull())
        return nullptr;
    if (m_pins.size() >= PinnedImageLayout::limit)
        close(*m_pins.front());

    // The screen under the pointer, else the primary one.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRectF available = screen ? QRectF(screen->availableGeometry()) : QRectF(0, 0, 1200, 800);
    const qreal scale = screen ? screen->devicePixelRatio() : 2;
    const QSizeF natural(image->width() / scale, image->height() / scale);
    const QSizeF size = PinnedImageLayout::size(natural, available.size());
    const QPointF origin = PinnedImageLayout::origin(available, size, int(m_pins.size()));

    auto* pin = new PinnedImageWindow(path, *image, m_actions, m_windows);
    pin->setAspect(size);
    pin->setGeometry(QRect(origin.toPoint(), QSize(int(std::lround(size.width())), int(std::lround(size.height())))));
    pin->show();
    pin->raise();
    m_pins.append(pin);
    return pin;
}

void PinnedImages::close(PinnedImageWindow& pin)
{
    if (!m_pins.removeAll(&pin))
        return;
    pin.hide();
    pin.deleteLater();
}

void PinnedImages::closeAll()
{
    const QList<PinnedImageWindow*> open = std::exchange(m_pins, {});
    for (PinnedImageWindow* pin : open) {
        pin->hide();
        pin->deleteLater();
    }
}

QSet<QString> PinnedImages::pinnedPaths() const
{
    QSet<QString> paths;
    for (const PinnedImageWindow* pin : m_pins)
        paths.insert(pin->path());
    return paths;
}

} // namespace Features::ScreenText
