#pragma once

#include <QSlider>

namespace UI {

// The sections' small slider over 0...maximum with no step of its own: every
// move the person makes is sent, a level set from outside never is, and one
// set while the person drags waits until the drag ends.
class PanelLevelSlider : public QSlider {
    Q_OBJECT
public:
    PanelLevelSlider(const QString& accessibleLabel, double maximum = 1.0, QWidget* parent = nullptr);

    double level() const;
    void setLevel(double level);
    double ceiling() const { return m_maximum; }
    void setCeiling(double maximum);
    // Moves it as the person would.
    void edit(double level);

    // Steps per unit: fine enough that a drag sends every pixel's value.
    static constexpr int resolution = 1000;

signals:
    void levelEdited(double level);

private:
    double m_maximum;
    double m_pending = -1;
    bool m_setting = false;
};

} // namespace UI
