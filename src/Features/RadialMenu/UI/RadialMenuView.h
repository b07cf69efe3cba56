#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QPainter;

namespace Features::RadialMenu {

class RadialMenuModel;

// Draws the ring from its model: the backdrop disc, the highlighted wedge,
// separators, the hub, each wedge's icon and label (a dot where empty) and
// the centre's title or mode glyph. Takes no input; the panel around it
// does. Each filled wedge is one accessible button named by its title.
class RadialMenuView : public QWidget {
    Q_OBJECT
public:
    explicit RadialMenuView(RadialMenuModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Whether the backdrop is see-through at its edge (a compositor runs).
    void setTranslucentBackdrop(bool translucent);
    // A wedge's label: 10.5 pixels at a scale of 1, medium.
    QFont labelFont(double scale = 1) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildElements();
    void paintWedgeContent(QPainter& painter, int index, QPointF at) const;
    void paintCentre(QPainter& painter, QPointF centre) const;

    RadialMenuModel& m_model;
    QList<QAbstractButton*> m_elements;
    bool m_translucent = true;
};

} // namespace Features::RadialMenu
