#pragma once

#include "UI/Panel/KeptDrawing.h"

#include <QWidget>

class QPainter;

namespace UI {

// The panel's module plate: a rounded rectangle of radius 18 in the primary
// colour at 8 %, as large as the widget. Tiles, slider modules and cards draw
// their content on it. The plate, with what a module draws on it itself, is
// drawn once per size, colours and font and then only copied: the panel's
// home page repaints every module each time it opens.
class ModuleBackground : public QWidget {
public:
    explicit ModuleBackground(QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = 18;

    // The plate in `rect`, for parts that paint it themselves.
    static void paint(QPainter& painter, const QRectF& rect, const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    // What the module draws on its plate, kept with it.
    virtual void drawOnPlate(QPainter& painter) const;
    // Drops the kept drawing once what the module draws has changed.
    void forgetDrawing();

private:
    KeptDrawing m_drawing;
};

} // namespace UI
