#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace UI {

// In a window of scrolled pages, a wheel over a pop-up, spin box or slider
// the person has not clicked into scrolls the page around it: scrolling
// past one must never change a setting. One that has the focus takes the
// wheel as usual.
class WheelScrollsPage : public QObject {
    Q_OBJECT
public:
    // Watches `window`'s widgets for as long as it lives.
    explicit WheelScrollsPage(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace UI
