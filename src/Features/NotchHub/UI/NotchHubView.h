#pragma once

#include "Features/NotchHub/NotchHubPhase.h"

#include <QPainterPath>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Features::NotchHub {

class NotchHubModel;

// The pill: a black shape with square top corners and rounded bottom ones,
// a clear band as tall as the resting rectangle, and under it what the
// phase shows: nothing closed or hovered, the open content, or the level
// badge. Outlined in the accent colour while a drag is over it. A click
// runs the model's click hook.
class NotchHubView : public QWidget {
    Q_OBJECT
public:
    NotchHubView(NotchHubModel& model, std::function<QWidget*()> expandedContent, QWidget* parent = nullptr);

    // The opacity of the pill's light edge, out of 255.
    static constexpr int pillEdgeAlpha = 90;

    static qreal cornerRadius(NotchHubPhase phase, double bandHeight);
    static QPainterPath pillPath(const QRectF& rect, qreal radius);

    // What a click on the pill does, also the accessible press.
    void click();

    // What the phase shows under the band; nothing when nothing does.
    QWidget* phaseContent() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();

    NotchHubModel& m_model;
    std::function<QWidget*()> m_expandedContent;
    QVBoxLayout* m_column;
    QWidget* m_band;
    QWidget* m_content = nullptr;
    NotchHubPhase m_shownPhase = NotchHubPhase::idle;
    bool m_shownBadge = false;
};

} // namespace Features::NotchHub
