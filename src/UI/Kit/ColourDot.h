#pragma once

#include <QColor>
#include <QWidget>

namespace UI {

// A filled circle of one colour, as rows and keys put before a name.
class ColourDot : public QWidget {
public:
    ColourDot(const QColor& colour, int diameter, QWidget* parent = nullptr);

    const QColor& colour() const { return m_colour; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace UI
