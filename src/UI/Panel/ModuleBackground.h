#pragma once

#include <QWidget>

class QPainter;

namespace UI {

// The panel's module plate: a rounded rectangle of radius 18 in the primary
// colour at 8 %, as large as the widget. Tiles, slider modules and cards draw
// their content on it.
class ModuleBackground : public QWidget {
public:
    explicit ModuleBackground(QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = 18;

    // The plate in `rect`, for parts that paint it themselves.
    static void paint(QPainter& painter, const QRectF& rect, const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace UI
