#pragma once

#include "Features/WindowSwitcher/UI/DockPreviewEntry.h"

#include <QImage>

namespace Features::WindowSwitcher {

// A window of the preview as a picture: a 168 by 104 well holding the
// window's picture fitted in, or its app's icon until one comes (dimmed
// for a minimised window), the title under it, and the close control over
// the top right corner while hovered.
class DockPreviewCard : public DockPreviewEntry {
    Q_OBJECT
public:
    static constexpr QSize wellSize{168, 104};
    static constexpr int iconSide = 44;
    static constexpr qreal minimisedOpacity = 0.55;

    DockPreviewCard(const SwitcherWindow& window, const SwitcherApp& app, const QImage& image, Action onRaise,
                    Action onClose, QWidget* parent = nullptr);

    bool hasPicture() const { return !m_image.isNull(); }

protected:
    qreal hoverRadius() const override { return 10; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
    QWidget* m_well = nullptr;
};

} // namespace Features::WindowSwitcher
