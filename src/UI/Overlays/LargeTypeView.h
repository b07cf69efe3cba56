#pragma once

#include "UI/Kit/KeyablePanel.h"

#include <functional>
#include <optional>

namespace UI {

// Large type's window: the screen dimmed, and on a dark rounded plate the
// text in white, wrapped and as large as the screen allows. A click anywhere
// dismisses it.
class LargeTypeView : public KeyablePanel {
public:
    static const QString hint;

    LargeTypeView(Platform::OwnWindows& windows, const QString& text, std::function<void()> dismiss,
                  Platform::HotKeyBackend* heldKeys);

    QString text() const { return m_text; }
    // What a click, or an assistive technology's press or escape, does.
    void dismiss();
    // The text's size in pixels, chosen for the current window size.
    qreal pixelSize() const;
    QRectF plateRect() const;
    QRectF textRect() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit {
        QSize window;
        qreal scale = 1.0;
        QSizeF text;
    };

    // The fit for the current window size, worked out again when it changed.
    const Fit& fit() const;
    QFont largestFont() const;
    QSizeF wrappedSize(qreal scale, qreal areaWidth) const;

    QString m_text;
    std::function<void()> m_dismiss;
    mutable std::optional<Fit> m_fit;
};

} // namespace UI
