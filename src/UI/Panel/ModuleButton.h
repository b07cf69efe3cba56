#pragma once

#include <QAbstractButton>

namespace UI {

// A home-grid button around any content (a tile): the content drawn as it is,
// pressed by ModuleButtonStyle, with the rounded plate as the hit area. The
// style is a graphics effect, which slows every paint of what it covers, so
// the content has it only while pressed.
class ModuleButton : public QAbstractButton {
public:
    explicit ModuleButton(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // Draws the content pressed, or as it is.
    void showPressed(bool pressed);

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
};

} // namespace UI
