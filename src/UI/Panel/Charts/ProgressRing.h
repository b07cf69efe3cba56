#pragma once

#include <QColor>
#include <QWidget>

namespace UI {

// A ring of progress in a square frame: a faint track of the text colour and
// the tinted arc of the clamped fraction. Repaints only when what it shows
// changes.
class ProgressRing : public QWidget {
public:
    ProgressRing(int side, qreal lineWidth, QWidget* parent = nullptr);

    void setProgress(double progress, const QColor& tint);
    double progress() const { return m_progress; }
    const QColor& tint() const { return m_tint; }

    static constexpr qreal trackOpacity = 0.12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_lineWidth;
    double m_progress = 0;
    QColor m_tint;
};

} // namespace UI
