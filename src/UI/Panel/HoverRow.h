#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace UI {

// A section's row that lies on a faint rounded plate while the pointer is
// over it and shows its hover parts only then. Hidden parts stay in the
// layout and in the accessibility tree but are see-through and take no clicks.
class HoverRow : public QWidget {
    Q_OBJECT
public:
    explicit HoverRow(QWidget* parent = nullptr);

    // A part shown only while hovered.
    void addHoverPart(QWidget* part);
    bool isHovering() const { return m_hovering; }
    // As the pointer entering or leaving would.
    void setHovering(bool hovering);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showHoverPart(QWidget* part) const;

    bool m_hovering = false;
    QList<QPointer<QWidget>> m_hoverParts;
};

} // namespace UI
