#pragma once

#include <QPointer>
#include <QWidget>

namespace Features::NotchHub {

class NotchHubController;

// The panel's content: turns the pointer's crossings and drags into the
// hover machine's events and hands drops to the Shelf, through the
// controller that made it; once that is gone every callback does nothing.
class NotchHubContainerView : public QWidget {
    Q_OBJECT
public:
    explicit NotchHubContainerView(NotchHubController& controller, QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPointer<NotchHubController> m_controller;
};

} // namespace Features::NotchHub
