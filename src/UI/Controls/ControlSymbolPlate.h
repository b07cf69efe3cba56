#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace UI {

// A switch's symbol on its small rounded plate, in the accent colour while
// the switch is on and the secondary colour while it is off.
class ControlSymbolPlate : public QWidget {
public:
    ControlSymbolPlate(const QString& symbol, bool on, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    bool m_on;
    QPixmap m_pixmap;
};

} // namespace UI
