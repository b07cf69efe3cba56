#pragma once

#include "Core/Storage/TickState.h"

#include <QAbstractButton>

namespace Features::Storage {

// The storage pages' three-state tick box. It never changes its own state:
// the page recomputes the state from its model after a click.
class DiskTickBox : public QAbstractButton {
public:
    using State = Core::TickState;

    DiskTickBox(State state, const QString& label, QWidget* parent = nullptr);

    State state() const { return m_state; }
    void setState(State state);

    static QString symbol(State state);
    static QString accessibilityValue(State state);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state;
};

} // namespace Features::Storage
