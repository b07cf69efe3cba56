#pragma once

#include <QWidget>

class QLabel;

namespace Platform {
class OwnWindows;
}

namespace UI {

// The overlay window: a capsule with a tinted symbol and one line of text. It
// floats above other windows, never takes focus and lets clicks through.
class HUDPanel : public QWidget {
    Q_OBJECT
public:
    explicit HUDPanel(Platform::OwnWindows& windows);

    void setMessage(const QString& text, const QString& symbol, const QColor& tint);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Where the desktop does not show through, the window is cut to the
    // capsule, so no square corners show around it.
    void cutToCapsule();

    bool m_seeThrough;
    QLabel* m_symbol;
    QLabel* m_text;
};

} // namespace UI
