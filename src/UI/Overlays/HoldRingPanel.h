#pragma once

#include <QWidget>

namespace Platform {
class OwnWindows;
}

namespace UI {

// The hold ring's window: a capsule with a ring that fills clockwise from
// twelve o'clock beside one line of text. It floats above other windows,
// never takes focus and lets clicks through, like the message overlay.
class HoldRingPanel : public QWidget {
public:
    static constexpr int ringSize = 20;
    static constexpr int ringWidth = 3;

    explicit HoldRingPanel(Platform::OwnWindows& windows);

    void setText(const QString& text);
    void setProgress(double progress);
    QString text() const { return m_text; }
    double progress() const { return m_progress; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    double m_progress = 0.0;
};

} // namespace UI
