#pragma once

#include "Features/NotchHub/NotchChipFace.h"

#include <QAbstractButton>

#include <functional>

namespace Features::NotchHub {

// One chip of the open pill: symbol (lit in the accent colour while on),
// caption and value on a faint rounded plate. With an action the whole chip
// is a button; without one it takes no clicks.
class NotchChip : public QAbstractButton {
    Q_OBJECT
public:
    NotchChip(NotchChipFace face, std::function<void()> action, QWidget* parent = nullptr);

    void setFace(const NotchChipFace& face);
    const NotchChipFace& face() const { return m_face; }
    bool isButton() const { return bool(m_action); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotchChipFace m_face;
    std::function<void()> m_action;
};

} // namespace Features::NotchHub
