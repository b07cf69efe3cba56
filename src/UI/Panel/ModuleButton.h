#pragma once

#include <QAbstractButton>

namespace UI {

class ModuleButtonStyle;

// A home-grid button around any content (a tile): the content drawn as it is,
// pressed by ModuleButtonStyle, with the rounded plate as the hit area.
class ModuleButton : public QAbstractButton {
public:
    explicit ModuleButton(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    ModuleButtonStyle* pressedStyle() const { return m_style; }

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
    ModuleButtonStyle* m_style;
};

} // namespace UI
